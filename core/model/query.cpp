#include "model/query.h"

#include <algorithm>
#include <span>
#include <vector>

#include "data/calendarsystems.h"
#include "data/kijun.h"
#include "model/dateparts.h"
#include "model/daynotes.h"
#include "model/era.h"
#include "model/eranames.h"
#include "model/input.h"
#include "model/japanese.h"
#include "model/numerals.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

using parts::Cursor;
using parts::Read;

// The message a part reader gave, or nothing when it read its part.
template <class Part>
const Message* failed(const Read<Part>& read) {
    return std::get_if<Message>(&read);
}

// --- remarks ----------------------------------------------------------------------------------

// The remarks on a date, said one after another.
void addRemark(std::string& remarks, const std::string& remark) {
    if (remark.empty()) return;
    if (!remarks.empty()) remarks += "。";
    remarks += remark;
}
void addRemark(DateRead& read, const std::string& remark) {
    if (auto* day = std::get_if<DayRead>(&read)) addRemark(day->remark, remark);
    if (auto* year = std::get_if<YearRead>(&read)) addRemark(year->remark, remark);
}

// Trailing words that end the text at the cursor, read past; none where other text follows.
parts::TrailingWords endingWords(Cursor& r) {
    if (r.done()) return {};
    Cursor ahead = r;
    const parts::TrailingWords words = parts::readTrailing(ahead);
    if (!ahead.done()) return {};
    r = ahead;
    return words;
}

std::string trailingRemark(const parts::TrailingWords& words) {
    return words.text.empty() ? std::string() : messages::trailingWordsRemark(words.text, words.timeOfDay);
}

// --- a Western date beside a Japanese one -----------------------------------------------------

// 皇紀 (紀元) counts the years from 660 BC, 皇紀元年: its year is the Gregorian year 660 years on.
constexpr long imperialYears = 660;

// The Western year as the Gregorian (or Julian) calendar counts it.
long westernYearOf(const parts::WesternDate& w) { return w.mark == parts::WesternDate::Mark::imperial ? w.year - imperialYears : w.year; }

// A Western date or year written beside a Japanese one, which decides the day: the Western one
// must be that day's Gregorian or Julian date, or the year the day or its lunisolar year is in.
struct WesternBeside {
    parts::WesternDate date;
    bool bracketed;  // in brackets after the Japanese; else the Japanese stands in brackets after it
};

// The Western date as the reader read it, for a message: "1582年6月22日", "ユリウス暦1582年", "1583年".
std::string writtenText(const parts::WesternDate& w) {
    constexpr std::string_view marks[] = {"", data::gregorianSystem, "ユリウス暦", "皇紀"};
    const std::string mark(marks[static_cast<std::size_t>(w.mark)]);
    if (w.month == 0) return mark + numberText(w.year) + "年";
    return mark + numberText(w.year) + "年" + numberText(w.month) + "月" + numberText(w.day) + "日";
}

bool sameDate(const parts::WesternDate& w, data::CivilDate d) { return w.year == d.year && w.month == d.month && w.day == d.day; }

// The Western date or year beside a day, against the day: the message when it is not the day's,
// or the remark that says which calendar it was in. `date`: the Japanese date as written.
std::variant<std::string, Message> checkBesideDay(const WesternBeside& beside, const DayInfo& day, std::string_view date) {
    using Mark = parts::WesternDate::Mark;
    const parts::WesternDate& w = beside.date;
    const auto wrong = [&] { return messages::wrongWesternDate(date, day.gregorian, day.julian, writtenText(w)); };
    if (w.month == 0) {
        const long year = westernYearOf(w);
        const bool right = year == day.year || year == day.gregorian.year || year == day.julian.year;
        return right ? std::variant<std::string, Message>(std::string()) : wrong();
    }
    if (w.mark == Mark::imperial) return wrong();
    const bool gregorian = w.mark != Mark::julian && sameDate(w, day.gregorian), julian = w.mark != Mark::gregorian && sameDate(w, day.julian);
    if (!gregorian && !julian) return wrong();
    if (w.weekday && w.weekday->weekday != day.weekday)
        return messages::wrongWeekday(julian ? day.julian : day.gregorian, julian, day.weekday, w.weekday->text);
    return gregorian == julian ? std::string() : messages::westernCalendarRemark(julian, beside.bracketed);
}

// The Western year beside an era year: the year its lunisolar year begins in (after 1872, the
// Gregorian year itself); a Western day names no year. `eraYear`: the era year as written.
std::optional<Message> checkBesideYear(const WesternBeside& beside, const YearRead& year, std::string_view eraYear) {
    if (beside.date.month == 0 && westernYearOf(beside.date) == year.year) return std::nullopt;
    return messages::wrongWesternYear(eraYear, year.year, writtenText(beside.date));
}

// --- a solar term in place of the month and day -----------------------------------------------

// 啓蟄 and 驚蟄 write one term (data/solarterms.h): either finds it, whichever the year's calendar wrote.
bool namesTerm(std::string_view written, std::string_view name) {
    constexpr std::string_view insects = "蟄";
    return written == name || (written.ends_with(insects) && name.ends_with(insects));
}

// The days of a year as written, from `first` to before `end`.
struct YearSpan {
    enum class Calendar { lunisolar, gregorian, julian };
    long first, end;
    std::string text;  // "天正10年", "1582年"
    Calendar calendar;
};

// A day of the year, for a message: "1月5日" after 天正10年, "グレゴリオ暦 1582年2月7日" after 1582年.
std::string dateInYear(long days, YearSpan::Calendar calendar) {
    const DayInfo day = *dayOf(days);
    switch (calendar) {
        case YearSpan::Calendar::lunisolar: return monthDayText(day.month, day.leap, day.day);
        case YearSpan::Calendar::gregorian: return namedDateText(day.gregorian, false);
        case YearSpan::Calendar::julian: return namedDateText(day.julian, true);
    }
    return {};
}

// The days of a span that bear the term written.
std::vector<long> daysOfTerm(std::string_view name, long first, long end) {
    std::vector<long> days = termDaysBetween(first, end);
    std::erase_if(days, [&](long d) { return !namesTerm(name, termName(*solarTermOn(d))); });
    return days;
}

// The one day of a year on which the 雑節 written falls (the first of its days), as the day notes
// give it, in the days of the calendars (to 1872); `from`, `to`: those days of the year.
DateRead zassetsuDayIn(const std::string& name, const YearSpan& year, long from, long to) {
    const ZassetsuName wanted = *zassetsuNamed(name);
    const std::vector<const ZassetsuEvent*> found = zassetsuBetween(wanted, from, to);
    if (found.size() == 1) return DayRead{*dayOf(found.front()->first), messages::zassetsuRemark(*found.front())};
    if (found.size() > 1) {
        std::vector<std::string> dates;
        std::vector<std::string_view> names;
        for (const ZassetsuEvent* e : found) {
            const std::string_view named = zassetsuName(*e);
            if (named != name && std::find(names.begin(), names.end(), named) == names.end()) names.push_back(named);
            dates.push_back((named != name ? std::string(named) + " " : std::string()) + dateInYear(e->first, year.calendar));
        }
        if (names.size() > 1) return messages::severalZassetsu(year.text, name, dates, names);
        if (!names.empty()) dates.clear();
        if (dates.empty())
            for (const ZassetsuEvent* e : found) dates.push_back(dateInYear(e->first, year.calendar));
        return messages::severalTermDays(year.text, name, dates);
    }
    if (from != year.first || to != year.end) return messages::termsOutOfRange();
    const int firstYear = dayOf(from)->year, lastYear = dayOf(to - 1)->year;
    bool printed = false;
    for (int y = firstYear; y <= lastYear; ++y) printed = printed || zassetsuPrinted(wanted.kind, y);
    if (!printed) return messages::zassetsuNotPrinted(year.text, name, zassetsuPrintedYears(wanted.kind));
    return messages::noTermInYear(year.text, name);
}

// The one day of a year on which the term or the 雑節 written falls, as the day notes give it, in
// the days of the calendars (to 1872).
DateRead termDayIn(const parts::WrittenTerm& term, const YearSpan& year) {
    const long from = std::max(year.first, data::firstDay), to = std::min(year.end, data::lastLunisolarDay + 1);
    const std::string name = utf8::encode(term.name);
    if (term.zassetsu) return zassetsuDayIn(name, year, from, to);
    const std::vector<long> days = daysOfTerm(name, from, to);
    if (days.size() == 1) return DayRead{*dayOf(days.front()), {}};
    if (days.size() > 1) {
        std::vector<std::string> dates;
        for (const long d : days) dates.push_back(dateInYear(d, year.calendar));
        return messages::severalTermDays(year.text, name, dates);
    }
    if (from != year.first || to != year.end) return messages::termsOutOfRange();
    return messages::noTermInYear(year.text, name);
}

// --- Western dates --------------------------------------------------------------------------

// The lunisolar year that begins in a Western year; from 1873 the Gregorian year, which 明治6年
// begins on the page of 1872 with the day that lunar year had left.
DateRead westernYear(long year) {
    if (year < data::firstYear || year > data::lastGregorianYear) return messages::westernYearOutOfRange();
    if (year == data::lastYear + 1) return DayRead{*dayOf(data::firstGregorianDay), {}};
    return YearRead{YearRead::Asked::westernYear, static_cast<int>(year), nullptr, {}};
}

DateRead westernDay(const parts::WesternDate& w) {
    const long westernYear = westernYearOf(w);
    if (westernYear < data::firstYear - 1 || westernYear > data::lastGregorianYear) return messages::outOfRange();
    if (w.month < 1 || w.month > 12) return messages::monthOutOfRange();
    // Months and days by 皇紀 are those of the solar calendar, from its first year.
    if (w.mark == parts::WesternDate::Mark::imperial && westernYear <= data::lastYear) return messages::imperialDateBeforeSolarCalendar();
    const int year = static_cast<int>(westernYear), month = static_cast<int>(w.month);
    const bool julian = w.mark == parts::WesternDate::Mark::julian;
    const int length = julian && month == 2 ? (data::isJulianLeap(year) ? 29 : 28) : data::gregorianMonthLength(year, month);
    if (w.day < 1 || w.day > length) return messages::westernMonthEnds(julian, year, month, length);
    const int dd = static_cast<int>(w.day);
    const auto day = dayOrGregorianDayOf(julian ? data::daysFromJulian(year, month, dd) : data::daysFromCivil(year, month, dd));
    if (!day) return messages::outOfRange();
    if (w.weekday && w.weekday->weekday != day->weekday)
        return messages::wrongWeekday({year, month, dd}, julian, day->weekday, w.weekday->text);
    return DayRead{*day, {}};
}

DateRead japanese(Cursor r, std::optional<WesternBeside> western = std::nullopt);

// A Japanese date in brackets after a Western one, which it decides: 1582年6月21日（天正10年6月2日）;
// or the Western year before an era year in brackets, the month and day after them, which read as
// 天正10年6月2日 beside 1582: 1582（天正10）年6月2日, 1582年（天正10年）6月2日. Nothing where no
// era's name stands in the brackets. Cold, as most Western dates stand alone.
[[gnu::cold]] std::optional<DateRead> japaneseAfterBracket(Cursor& r, const parts::WesternDate& w) {
    Cursor ahead = r;
    const auto inside = parts::readBracketed(ahead);
    if (!inside || matchEra(*inside).keys.empty()) return std::nullopt;
    r = ahead;
    if (w.month == 0 && !r.done()) {
        std::u32string text(*inside);
        text += r.rest();
        return japanese(Cursor(text), WesternBeside{w, false});
    }
    DateRead read = japanese(Cursor(*inside), WesternBeside{w, false});
    const parts::TrailingWords words = endingWords(r);
    if (!r.done()) return parts::unreadable(r);
    addRemark(read, trailingRemark(words));
    return read;
}

// The term or the 雑節 that falls in a Western year (by its own calendar: ユリウス暦1582年立春).
DateRead westernTermDay(const parts::WesternDate& w, const parts::WrittenTerm& term) {
    const long year = westernYearOf(w);
    if (year < data::firstYear || year > data::lastYear) return messages::termsOutOfRange();
    const int y = static_cast<int>(year);
    const bool julian = w.mark == parts::WesternDate::Mark::julian;
    const auto firstOf = [julian](int of) { return julian ? data::daysFromJulian(of, 1, 1) : data::daysFromCivil(of, 1, 1); };
    const YearSpan::Calendar calendar = julian ? YearSpan::Calendar::julian : YearSpan::Calendar::gregorian;
    return termDayIn(term, YearSpan{firstOf(y), firstOf(y + 1), writtenText(w), calendar});
}

DateRead western(Cursor r) {
    const auto read = parts::readWestern(r);
    if (const auto* message = failed(read)) return *message;
    const parts::WesternDate& w = std::get<parts::WesternDate>(read);
    if (parts::bracketAhead(r)) {
        if (auto japaneseDate = japaneseAfterBracket(r, w)) return std::move(*japaneseDate);
    }
    const parts::WrittenTerm term = w.month == 0 && parts::termAhead(r) ? parts::readTerm(r) : parts::WrittenTerm{};
    const parts::TrailingWords words = endingWords(r);
    if (!r.done()) return parts::unreadable(r);
    DateRead found = !term.name.empty() ? westernTermDay(w, term) : w.month == 0 ? westernYear(westernYearOf(w)) : westernDay(w);
    if (!words.text.empty()) addRemark(found, trailingRemark(words));
    return found;
}

// --- Japanese dates -------------------------------------------------------------------------

// A Japanese date as written: its parts are read one after another, then checked together.
class JapaneseReader {
public:
    JapaneseReader(Cursor r, const EraSpan& era, std::optional<WesternBeside> western) : r_(r), era_(era), western_(western) {}
    // All that follows the era's name.
    DateRead read() {
        // An era before the calendar is refused as such, but only for what reads as a date: in
        // running text 大化元年の is 大化元年 and の.
        if (auto message = readParts()) return message->unread || !era_.beforeCalendar() ? *message : messages::eraBeforeCalendar(era_);
        if (!r_.done()) return parts::unreadable(r_);
        if (era_.beforeCalendar()) return messages::eraBeforeCalendar(era_);
        DateRead found = resolved();
        if (std::holds_alternative<Message>(found)) return found;
        if (auto message = besideChecked(found)) return *message;
        // Most dates have nothing more to be said of them.
        if (day_.namesNoOneDay()) addRemark(found, dayWordRemark(found));
        if (!trailing_.text.empty()) addRemark(found, trailingRemark(trailing_));
        return found;
    }

private:
    // The era's reading, the year, the month and the day, as far as they are written, with a
    // Western date or year in brackets after the year or the date and words after it all.
    std::optional<Message> readParts() {
        const auto reading = parts::readEraReading(r_, era_);
        if (const auto* message = failed(reading)) return *message;
        if (r_.done()) return std::nullopt;
        if (auto message = readYear()) return message;
        // A term stands in place of the month and day (二百十日 begins with a numeral, as months do).
        if (year_.marked && parts::termAhead(r_)) term_ = parts::readTerm(r_);
        if (term_.name.empty()) {
            // A numeral begins the month, or the bare month and day, as nearly always; else words may end it.
            if (!parts::monthNumberAhead(r_) && atEnd()) return std::nullopt;
            if (auto message = year_.marked ? readMonthAndDay() : readBareMonthAndDay()) return message;
        }
        const auto western = readWesternAfter();
        if (const auto* message = failed(western)) return *message;
        atEnd();
        return std::nullopt;
    }

    // The year, and a Western year in brackets after it (天正10年（1582年）, 天正10(1582)年).
    std::optional<Message> readYear() {
        const auto year = parts::readYear(r_);
        if (const auto* message = failed(year)) return *message;
        year_ = std::get<parts::WrittenYear>(year);
        yearWritten_ = true;
        if (auto message = yearOfCycle()) return message;
        const auto western = readWesternAfter();
        if (const auto* message = failed(western)) return *message;
        // The Western year ends the era year as 年 does, which may follow it: 天正10(1582)年.
        if (std::get<bool>(western)) {
            r_.take(U'年');
            year_.marked = true;
        }
        return std::nullopt;
    }

    // A Western date or year in brackets at the cursor, beside this one: whether one stood there.
    Read<bool> readWesternAfter() {
        if (!parts::bracketAhead(r_)) return false;
        const Cursor at = r_;
        const auto read = parts::readBracketedWestern(r_);
        if (const auto* message = failed(read)) return *message;
        const auto& date = std::get<std::optional<parts::WesternDate>>(read);
        if (!date) return false;
        if (western_) return parts::unreadable(at);  // one Western date is enough
        western_ = WesternBeside{*date, true};
        return true;
    }

    // True when the text ends here, with the words after a date or without them.
    bool atEnd() {
        if (r_.done()) return true;
        trailing_ = endingWords(r_);
        return r_.done();
    }

    std::optional<Message> readMonthAndDay() {
        const auto month = parts::readMonth(r_);
        if (const auto* message = failed(month)) return *message;
        month_ = std::get<parts::WrittenMonth>(month);
        return readDay();
    }

    // The month and day as bare numbers after a year without 年: 天文十三 九 廿三.
    std::optional<Message> readBareMonthAndDay() {
        if (!parts::bareSeparatorAhead(r_)) return parts::unreadable(r_);
        const auto read = parts::readBareMonthDay(r_);
        if (const auto* message = failed(read)) return *message;
        month_ = std::get<parts::BareMonthDay>(read).month;
        day_ = std::get<parts::BareMonthDay>(read).day;
        return std::nullopt;
    }

    // The day, or for 元日 standing for the month and the day, the day's cycle name after it.
    std::optional<Message> readDay() {
        if (!month_.newYearsDay.empty()) {
            const auto cycle = parts::readCycleName(r_);
            if (const auto* message = failed(cycle)) return *message;
            day_ = {parts::WrittenDay::Kind::number, 1, std::get<int>(cycle), month_.newYearsDay};
            return std::nullopt;
        }
        const auto day = parts::readDay(r_);
        if (const auto* message = failed(day)) return *message;
        day_ = std::get<parts::WrittenDay>(day);
        if (day_.newYearsDay() && (month_.number != 1 || month_.leap))
            return messages::newYearsDayOfOtherMonth(month_.number, month_.leap, day_.word);
        return std::nullopt;
    }

    // The day or year that the parts name, each checked.
    DateRead resolved() const {
        if (!yearWritten_) return YearRead{YearRead::Asked::era, std::max(era_.firstLunarYear, data::firstYear), &era_, {}};
        if (!term_.name.empty()) return termDay();
        if (month_.number == 0) return yearAlone();
        return day_.kind == parts::WrittenDay::Kind::byCycle ? dayByCycle() : dayWritten();
    }

    // The Western date or year beside, against the day or year found; its remark added.
    std::optional<Message> besideChecked(DateRead& found) const {
        if (!western_) return std::nullopt;
        if (const auto* year = std::get_if<YearRead>(&found)) return checkBesideYear(*western_, *year, eraYearText(era_.name, year_.number));
        DayRead& day = std::get<DayRead>(found);
        const std::string written =
            term_.name.empty() ? dateText(writtenDay(day.day)) : eraYearText(era_.name, year_.number) + utf8::encode(term_.name);
        auto checked = checkBesideDay(*western_, day.day, written);
        if (const auto* message = std::get_if<Message>(&checked)) return *message;
        addRemark(day.remark, std::get<std::string>(checked));
        return std::nullopt;
    }

    // What 上旬 … 下旬 name, or that 吉日 gives no day; empty for a day written.
    std::string dayWordRemark(const DateRead& found) const {
        const auto* day = std::get_if<DayRead>(&found);
        if (day == nullptr) return {};
        if (day_.kind == parts::WrittenDay::Kind::unstated) return messages::unstatedDayRemark(day_.word);
        if (day_.kind != parts::WrittenDay::Kind::tenDays) return {};
        return messages::tenDaysRemark(day_.word, day_.number, month_.number, month_.leap, day->day.monthLength);
    }

    // The day of the month as written: a month alone, and a day the text names by a word for
    // several or none, is the month's first day.
    int dayNumber() const {
        switch (day_.kind) {
            case parts::WrittenDay::Kind::number: return day_.number;
            case parts::WrittenDay::Kind::last: return lastDayOfMonth;
            default: return 1;
        }
    }
    JapaneseDate date(int day) const { return {era_.name, year_.number, month_.number, month_.leap, day}; }
    // "安政7年3月3日", for a message.
    std::string dateText(int day) const { return eraYearText(era_.name, year_.number) + monthDayText(month_.number, month_.leap, day); }

    // A year given by its cycle name alone: the one year of the era that bears it.
    std::optional<Message> yearOfCycle() {
        if (!year_.byCycle) return std::nullopt;
        std::vector<int> years;
        for (int y = 1; y <= era_.lastYear; ++y)
            if (data::nenEto(era_.lunarYearOf(y)) == year_.cycle) years.push_back(y);
        if (years.size() == 1) year_.number = years.front();
        if (years.empty()) return messages::noYearWithCycle(era_, year_.cycle);
        if (years.size() > 1) return messages::severalYearsWithCycle(era_, year_.cycle, years);
        return std::nullopt;
    }

    // The year's cycle name or branch as written, against the year's. Preconditions: the era has
    // the year (fromJapanese or lunarYearOfEraYear accepted it).
    std::optional<Message> yearCycleMismatch() const {
        const int right = data::nenEto(era_.lunarYearOf(year_.number));
        if (year_.cycle != 0 && year_.cycle != right) return messages::wrongYearCycle(era_, year_.number, right, year_.cycle);
        if (year_.branch != 0 && year_.branch != (right - 1) % 12 + 1) return messages::wrongYearBranch(era_, year_.number, right, year_.branch);
        return std::nullopt;
    }

    // An era year alone: the lunisolar year it names, from 明治7年 a Gregorian year; 明治6年, the
    // Gregorian year 1873, opens on its first day, the last lunar year's 12月3日.
    DateRead yearAlone() const {
        const auto lunarYear = lunarYearOfEraYear(era_, year_.number);
        if (const auto* message = std::get_if<Message>(&lunarYear)) return *message;
        if (auto message = yearCycleMismatch()) return *message;
        if (std::get<int>(lunarYear) == data::lastYear + 1) return DayRead{*dayOf(data::firstGregorianDay), {}};
        return YearRead{YearRead::Asked::eraYear, std::get<int>(lunarYear), &era_, {}};
    }

    // The day of the term or 雑節 written in place of the month and day, in the lunisolar year
    // that the era year names.
    DateRead termDay() const {
        const auto lunarYear = lunarYearOfEraYear(era_, year_.number);
        if (const auto* message = std::get_if<Message>(&lunarYear)) return *message;
        if (auto message = yearCycleMismatch()) return *message;
        const int year = std::get<int>(lunarYear);
        if (year > data::lastYear) return messages::termsOutOfRange();
        const long end = year < data::lastYear ? newYearOf(year + 1) : data::lastLunisolarDay + 1;
        DateRead found = termDayIn(term_, YearSpan{newYearOf(year), end, eraYearText(era_.name, year_.number), YearSpan::Calendar::lunisolar});
        const auto* day = std::get_if<DayRead>(&found);
        if (day != nullptr && !eraWrittenRightly(era_.name, day->day, year))
            addRemark(found, messages::eraNotInForce(day->day.days, eraYearText(era_.name, year_.number) + utf8::encode(term_.name)));
        return found;
    }

    // The day of the month as the date is written: from 明治6年 the Gregorian one.
    int writtenDay(const DayInfo& day) const { return era_.lunarYearOf(year_.number) > data::lastYear ? day.gregorian.day : day.day; }

    DateRead dayWritten() const {
        auto found = fromJapanese(era_, date(dayNumber()));
        if (auto* message = std::get_if<Message>(&found)) return std::move(*message);
        if (auto message = yearCycleMismatch()) return *message;
        JapaneseDay& day = std::get<JapaneseDay>(found);
        if (day_.cycle != 0 && day_.cycle != day.day.cycle) return messages::wrongDayCycle(dateText(writtenDay(day.day)), day.day.cycle, day_.cycle);
        return DayRead{day.day, std::move(day.remark)};
    }

    // The one day of the month that bears the cycle name, which comes round every sixty days.
    DateRead dayByCycle() const {
        const auto first = fromJapanese(era_, date(1));
        if (const auto* message = std::get_if<Message>(&first)) return *message;
        if (auto message = yearCycleMismatch()) return *message;
        const int firstCycle = std::get<JapaneseDay>(first).day.cycle;
        const auto found = fromJapanese(era_, date((day_.cycle - firstCycle + data::cycleLength) % data::cycleLength + 1));
        if (const auto* day = std::get_if<JapaneseDay>(&found)) return DayRead{day->day, day->remark};
        // The month has a first day, and so a last one.
        const DayInfo end = std::get<JapaneseDay>(fromJapanese(era_, date(lastDayOfMonth))).day;
        return messages::noDayWithCycle(eraYearText(era_.name, year_.number) + monthText(month_.number, month_.leap), day_.cycle, firstCycle,
                                        writtenDay(end), end.cycle);
    }

    Cursor r_;
    const EraSpan& era_;
    std::optional<WesternBeside> western_;
    bool yearWritten_ = false;
    parts::WrittenYear year_;
    parts::WrittenMonth month_;
    parts::WrittenDay day_;
    parts::WrittenTerm term_;
    parts::TrailingWords trailing_;
};

// A reading that eras share names the one era for which the rest is a date; when it is a date for
// none or for several, the message names them all.
DateRead sharedReading(Cursor r, const EraMatch& match, std::u32string_view reading, const std::optional<WesternBeside>& western) {
    std::optional<DateRead> only;
    int dates = 0;
    for (const EraKey& key : match.keys) {
        DateRead read = JapaneseReader(r, *key.span, western).read();
        if (std::holds_alternative<Message>(read)) continue;
        ++dates;
        only = std::move(read);
    }
    return dates == 1 ? std::move(*only) : messages::readingOfSeveralEras(reading, match.keys);
}

DateRead japanese(Cursor r, std::optional<WesternBeside> western) {
    const std::u32string_view written = r.rest();
    const auto era = parts::readEra(r);
    if (const auto* message = failed(era)) return *message;
    const EraMatch& match = std::get<EraMatch>(era);
    if (match.keys.size() > 1) return sharedReading(r, match, written.substr(0, match.length), western);
    return JapaneseReader(r, *match.keys.front().span, western).read();
}

// --- what surrounds a date ------------------------------------------------------------------

// True when the whole text stands in one pair of brackets: its first character opens the pair
// that its last character closes.
bool enclosed(std::u32string_view text) {
    constexpr std::u32string_view opening = U"(「『[【〔〈《〖{“〝", closing = U")」』]】〕〉》〗}”〟";
    // Every text is asked, and kana and kanji, which most dates begin with, lie past all brackets.
    constexpr char32_t lastOpening = *std::max_element(opening.begin(), opening.end());
    if (text.size() < 2 || text.front() > lastOpening) return false;
    const auto kind = opening.find(text.front());
    if (kind == std::u32string_view::npos || text.back() != closing[kind]) return false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == opening[kind] ? 1 : text[i] == closing[kind] ? -1 : 0;
        if (depth == 0) return i + 1 == text.size();
    }
    return false;
}

// The date as a document's text gives it: without the brackets around it, a closing 。 or 、 and
// a trailing 付 (天正十年六月二日付), in any order and nesting.
std::u32string_view unwrapped(std::u32string_view text) {
    for (std::size_t before = text.size() + 1; text.size() != before;) {
        before = text.size();
        while (!text.empty() && (text.back() == U'。' || text.back() == U'、')) text.remove_suffix(1);
        if (text.ends_with(U'付')) text.remove_suffix(1);
        if (enclosed(text)) text = text.substr(1, text.size() - 2);
    }
    return text;
}

// --- the court a date names ------------------------------------------------------------------

// A date of 1331..1392 with its court after it, as the conversions write it: 正慶2年5月22日（北朝）.
struct CourtDate {
    std::u32string_view date;  // without the court
    Court court;
};
std::optional<CourtDate> courtDate(std::u32string_view text) {
    // Both marks end in a closing bracket, as few dates do.
    if (!text.ends_with(U')')) return std::nullopt;
    constexpr std::pair<std::u32string_view, Court> marks[] = {{U"(北朝)", Court::main}, {U"(南朝)", Court::southern}};
    for (const auto& [mark, court] : marks)
        if (text.size() > mark.size() && text.ends_with(mark)) return CourtDate{text.substr(0, text.size() - mark.size()), court};
    return std::nullopt;
}

// True when the era the text begins with is the one in force on the day in the court's line.
bool inForceInCourt(std::u32string_view text, long days, Court court) {
    const auto era = eraInForce(days, court);
    const EraMatch match = matchEra(text);
    return era && std::any_of(match.keys.begin(), match.keys.end(), [&](const EraKey& key) { return key.span->name == era->name(); });
}

// True when the era the text begins with was in force in the court's line on some day of a
// lunisolar year: on its New Year, or from a start within it.
bool usedInYear(std::u32string_view text, int lunarYear, Court court) {
    if (inForceInCourt(text, newYearOf(lunarYear), court)) return true;
    const std::vector<EraChange> changes = eraChangesIn(lunarYear);
    return std::any_of(changes.begin(), changes.end(), [&](const EraChange& c) {
        return (court == Court::southern ? c.south : c.north) && inForceInCourt(text, c.days, court);
    });
}

// A Japanese date, or an era year, whose era the court named was using then.
DateRead courtsDate(const CourtDate& written) {
    if (parts::westernAhead(Cursor(written.date))) return messages::courtOfWesternDate();
    DateRead read = japanese(Cursor(written.date));
    if (std::holds_alternative<Message>(read)) return read;
    const auto* day = std::get_if<DayRead>(&read);
    const auto* year = std::get_if<YearRead>(&read);
    if (day == nullptr && year->asked != YearRead::Asked::eraYear) return parts::unreadable(Cursor(written.date));
    const int lunarYear = day != nullptr ? day->day.year : year->year;
    if (lunarYear < data::splitFirstYear || lunarYear > data::splitLastYear) return messages::courtOutsideSplit();
    if (day != nullptr && !inForceInCourt(written.date, day->day.days, written.court))
        return messages::notTheCourtsDate(written.date, written.court, day->day.days);
    if (day == nullptr && !usedInYear(written.date, lunarYear, written.court)) return messages::notTheCourtsYear(written.date, written.court);
    return read;
}

// Both courts' years before what they share, as the conversion sentence writes a day:
// 正慶2年（北朝）・元弘3年（南朝）（癸酉）5月22日（甲寅）. Each court's whole date, its year before the
// rest; nothing for any other text.
struct BothCourtsYears {
    std::u32string north, south;
};
// Cold: the reader asks it of every text with a ・, and few are these.
[[gnu::cold]] std::optional<BothCourtsYears> bothCourtsYears(std::u32string_view text) {
    constexpr std::u32string_view northMark = U"(北朝)・", southMark = U"(南朝)";
    const auto north = text.find(northMark);
    const auto south = north == std::u32string_view::npos ? north : text.find(southMark, north);
    if (south == std::u32string_view::npos || south + southMark.size() == text.size()) return std::nullopt;
    const std::u32string_view rest = text.substr(south + southMark.size());
    const std::u32string_view southYear = text.substr(north + northMark.size(), south - north - northMark.size());
    return BothCourtsYears{std::u32string(text.substr(0, north)) + std::u32string(rest) + U"(北朝)",
                           std::u32string(southYear) + std::u32string(rest) + U"(南朝)"};
}

// Both courts' dates or years, each read with its court, which must name one day or one year.
std::optional<DateRead> bothCourts(std::u32string_view northText, std::u32string_view southText) {
    const auto north = courtDate(northText), south = courtDate(southText);
    if (!north || !south || north->court != Court::main || south->court != Court::southern) return std::nullopt;
    DateRead northRead = courtsDate(*north);
    if (std::holds_alternative<Message>(northRead)) return northRead;
    DateRead southRead = courtsDate(*south);
    if (std::holds_alternative<Message>(southRead)) return southRead;
    const auto* northDay = std::get_if<DayRead>(&northRead);
    const auto* southDay = std::get_if<DayRead>(&southRead);
    const bool same = northDay != nullptr && southDay != nullptr
                          ? northDay->day.days == southDay->day.days
                          : northDay == nullptr && southDay == nullptr && std::get<YearRead>(northRead).year == std::get<YearRead>(southRead).year;
    if (!same) return messages::courtsOnOtherDays(north->date, south->date);
    return northRead;
}

// 正慶2年5月22日（北朝）・元弘3年5月22日（南朝）: both courts' dates of one day (or their years
// of one year, as the chronology names it); or their years before the rest of the date.
std::optional<DateRead> bothCourtsDate(std::u32string_view text) {
    const auto dot = text.find(U'・');
    if (dot == std::u32string_view::npos) return std::nullopt;
    if (const auto years = bothCourtsYears(text)) return bothCourts(years->north, years->south);
    return bothCourts(text.substr(0, dot), text.substr(dot + 1));
}

std::string yearDescription(const YearRead& y) {
    switch (y.asked) {
        case YearRead::Asked::westernYear: {
            std::string text;
            appendWesternYearDescription(text, y.year);
            return text;
        }
        case YearRead::Asked::eraYear: return describeYear(y.year);
        case YearRead::Asked::era: return describeEra(y.era->name);
    }
    return {};
}

}  // namespace

DateRead readDate(std::string_view input) {
    const CleanInput clean = cleanInput(input);
    if (clean.tooLong) return messages::tooLong(clean.view());
    if (clean.malformed) return messages::notUtf8(clean.view());
    const std::u32string_view text = unwrapped(clean.view());
    if (auto both = bothCourtsDate(text)) return std::move(*both);
    if (const auto written = courtDate(text)) return courtsDate(*written);
    const Cursor r(text);
    if (r.done()) return messages::emptyInput();
    return parts::westernAhead(r) ? western(r) : japanese(r);
}

QueryResult findDate(std::string_view input) {
    DateRead read = readDate(input);
    if (auto* message = std::get_if<Message>(&read)) return std::move(*message);
    if (const auto* year = std::get_if<YearRead>(&read)) {
        std::string description = yearDescription(*year);
        if (!year->remark.empty()) description += "。" + year->remark;
        return Found{year->year, std::nullopt, std::move(description), year->remark};
    }
    DayRead& day = std::get<DayRead>(read);
    std::string description = describe(day.day);
    if (!day.remark.empty()) description += "。" + day.remark;
    return Found{day.day.year, day.day, std::move(description), std::move(day.remark)};
}

}  // namespace nurukata::model
