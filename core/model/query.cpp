#include "model/query.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "data/calendarsystems.h"
#include "data/kijun.h"
#include "model/calendar.h"
#include "model/dateparts.h"
#include "model/daynotes.h"
#include "model/era.h"
#include "model/eranames.h"
#include "model/hepburn.h"
#include "model/input.h"
#include "model/japanese.h"
#include "model/numerals.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

using parts::Cursor;
using parts::Failure;
using parts::failureOf;
using parts::Read;
using parts::Stop;

// The first place where reading stopped short, which a caller that needs the whole text read
// tells: the reader goes on after a stop with what it read before it, and a later stop says less.
void noteStop(std::optional<Stop>& first, const Stop& stop) {
    if (!first) first = stop;
}

// Where a cursor stands in `text`, which its own text is part of: a bracket's inside is read by a
// cursor of its own.
std::size_t offsetIn(std::u32string_view text, const Cursor& r) { return static_cast<std::size_t>(r.rest().data() - text.data()); }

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

std::string trailingRemark(const parts::TrailingWords& words) {
    return words.text.empty() ? std::string() : messages::trailingWordsRemark(words.text, words.timeOfDay);
}

// --- the one judge of a Western date beside a Japanese one ------------------------------------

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

// What the judge says of a Western date or year beside a Japanese one: that it is not the date's,
// or the remark that says which calendar it was in, and whether that was the Julian one.
struct Verdict {
    std::optional<Message> wrong;
    std::string remark;
    bool julian = false;
};

// The Western date or year beside a day, against the day. `date`: the Japanese date as written.
Verdict besideDay(const WesternBeside& beside, const DayInfo& day, std::string_view date) {
    using Mark = parts::WesternDate::Mark;
    const parts::WesternDate& w = beside.date;
    const auto wrong = [&] { return Verdict{messages::wrongWesternDate(date, day.gregorian, day.julian, writtenText(w)), {}, false}; };
    if (w.month == 0) {
        const long year = westernYearOf(w);
        if (year == day.year || year == day.gregorian.year) return {};
        return year == day.julian.year ? Verdict{std::nullopt, {}, true} : wrong();
    }
    if (w.mark == Mark::imperial) return wrong();
    const bool gregorian = w.mark != Mark::julian && sameDate(w, day.gregorian), julian = w.mark != Mark::gregorian && sameDate(w, day.julian);
    if (!gregorian && !julian) return wrong();
    if (w.weekday && w.weekday->weekday != day.weekday)
        return {messages::wrongWeekday(julian ? day.julian : day.gregorian, julian, day.weekday, w.weekday->text), {}, julian};
    if (gregorian == julian) return {std::nullopt, {}, w.mark == Mark::julian};
    return {std::nullopt, messages::westernCalendarRemark(julian, beside.bracketed), julian};
}

// The Western year beside an era year: the year its lunisolar year begins in (after 1872, the
// Gregorian year itself); a Western day names no year. `eraYear`: the era year as written.
Verdict besideYear(const WesternBeside& beside, const YearRead& year, std::string_view eraYear) {
    if (beside.date.month == 0 && westernYearOf(beside.date) == year.year) return {};
    return {messages::wrongWesternYear(eraYear, year.year, writtenText(beside.date)), {}, false};
}

// In running text a number that is no year of the calendars is no Western date beside a Japanese
// one: a footnote's (1), a count's 12（天正10）.
bool isFootnote(const Context& context, const parts::WesternDate& date) {
    return context.runningText && date.month == 0 && date.mark == parts::WesternDate::Mark::none &&
           (date.year < data::firstYear || date.year > data::lastGregorianYear);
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

WrittenIn writtenInOf(const parts::WesternDate& w) {
    return w.mark == parts::WesternDate::Mark::julian ? WrittenIn::julian : WrittenIn::gregorian;
}

// The words after a date, as far as they end it: the reading stops before what runs on.
parts::TrailingWords trailingAt(Cursor& r, std::optional<Stop>& stop) {
    if (r.done()) return {};
    const Cursor before = r;
    const parts::TrailingWords words = parts::readEndingWords(r);
    // A caller that needs the whole text read is told of what follows from the words on.
    if (!words.text.empty() && !r.done()) noteStop(stop, parts::unreadable(before));
    return words;
}

// --- Japanese dates -------------------------------------------------------------------------

// What is known of a Japanese date before its text is read: nothing (it is written in full), or
// its era and year, month or day, taken from the date before it.
struct Given {
    int year = 0;    // the era year, 0 when it is to be read
    int month = 0;   // 0 when it is to be read
    bool leap = false;
    int day = 0;     // 0 when it is to be read
};

// A Japanese date as written: its parts are read one after another, as far as they go, then
// checked together.
class JapaneseReader {
public:
    JapaneseReader(std::u32string_view text, Cursor r, const EraSpan& era, std::optional<WesternBeside> western, const Context& context)
        : text_(text), r_(r), era_(era), western_(western), context_(context) {}
    // The parts known before (a relative date's), which are not read.
    void given(const Given& given) {
        if (given.year != 0) {
            year_.number = given.year;
            year_.marked = true;
            yearWritten_ = true;
            givenYear_ = true;
        }
        if (given.month != 0) month_ = {given.month, given.leap, {}};
        if (given.day != 0) day_ = {parts::WrittenDay::Kind::number, given.day, 0, {}};
    }
    // The text after the brackets that hold the era and its year, where the month and day stand:
    // 1582（天正10）年6月2日.
    void continueAt(Cursor outside) { outside_ = outside; }

    // All that follows the era's name.
    Reading read() {
        Reading out;
        out.found = true;
        resolveInto(out);
        out.end = offsetIn(text_, r_);
        out.span = spanOf(out.read);
        out.stop = stop_;
        out.refused = refused_;
        return out;
    }

private:
    // The date read, checked, written into the reading in place: the reader's one result, which
    // the search field asks for every input.
    void resolveInto(Reading& out) {
        // An era before the calendar is refused as such, but only for what reads as a date: in
        // running text 大化元年の is 大化元年 and の.
        if (auto failure = readParts()) {
            refused_ = true;
            out.read = era_.beforeCalendar() ? messages::eraBeforeCalendar(era_) : *failure->message();
            return;
        }
        if (era_.beforeCalendar()) {
            out.read = messages::eraBeforeCalendar(era_);
            return;
        }
        DateRead& found = out.read;
        found = resolved();
        if (std::holds_alternative<Message>(found)) return;
        if (western_) {
            // The pair is one date, whose Western half the one judge checks.
            out.beside = true;
            out.besideSpan = western_->date.month == 0 ? Span::year : Span::day;
            Verdict verdict = besideChecked(found);
            if (!western_->bracketed) out.writtenIn = verdict.julian ? WrittenIn::julian : writtenInOf(western_->date);
            if (verdict.wrong) {
                out.wrongBeside = std::move(verdict.wrong);
                return;
            }
            addRemark(found, verdict.remark);
        }
        // Most dates have nothing more to be said of them.
        if (day_.namesNoOneDay()) addRemark(found, dayWordRemark(found));
        if (!trailing_.text.empty()) addRemark(found, trailingRemark(trailing_));
    }

private:
    // The era's reading, the year, the month and the day, as far as they are written, with a
    // Western date or year in brackets after the year or the date and words after it all. A
    // refusal is a failure with a message; where a part does not stand, the reading ends before
    // it.
    std::optional<Failure> readParts() {
        if (!givenYear_) {
            const auto reading = parts::readEraReading(r_, era_);
            if (auto failure = failureOf(reading)) return stopped(*failure);
            if (r_.done() && !outside_) return std::nullopt;
            const Cursor beforeYear = r_;
            if (auto failure = readYear()) {
                if (failure->message()) return failure;
                r_ = beforeYear;
                return stopped(*failure);
            }
        }
        if (r_.done() && outside_) {
            // The brackets that hold the era year close: the month and day stand after them.
            r_ = *outside_;
            outside_.reset();
            if (r_.take(U'年')) year_.marked = true;
        }
        if (month_.number == 0) {
            // A term stands in place of the month and day (二百十日 begins with a numeral, as months do).
            if (year_.marked && parts::termAhead(r_)) term_ = parts::readTerm(r_);
            if (term_.name.empty()) {
                // A numeral begins the month, or the bare month and day, as nearly always; else words may end it.
                if (!parts::monthNumberAhead(r_)) {
                    trailingWords();
                    if (!trailing_.text.empty() || r_.done()) return std::nullopt;
                }
                const Cursor beforeMonth = r_;
                if (auto failure = year_.marked ? readMonthAndDay() : readBareMonthAndDay()) {
                    if (failure->message()) return failure;
                    r_ = beforeMonth;
                    month_ = {};
                    day_ = {};
                    return stopped(*failure);
                }
            }
        } else if (day_.kind == parts::WrittenDay::Kind::none) {
            if (auto failure = readDay()) return failure;
        }
        if (auto failure = readWesternAfter()) return failure;
        return trailingWords();
    }

    // A stop in a part that may be left out: the date ends before it.
    std::optional<Failure> stopped(const Failure& failure) {
        if (failure.message()) return failure;
        noteStop(stop_, *failure.stop());
        return std::nullopt;
    }

    std::optional<Failure> trailingWords() {
        trailing_ = trailingAt(r_, stop_);
        return std::nullopt;
    }

    // The year, and a Western year in brackets after it (天正10年（1582年）, 天正10(1582)年).
    std::optional<Failure> readYear() {
        const auto year = parts::readYear(r_);
        if (auto failure = failureOf(year)) return failure;
        year_ = std::get<parts::WrittenYear>(year);
        yearWritten_ = true;
        if (auto message = yearOfCycle()) return Failure(*message);
        const Cursor beforeWestern = r_;
        const auto western = readWesternAfterYear();
        if (auto failure = failureOf(western)) {
            if (failure->message()) return failure;
            r_ = beforeWestern;
            noteStop(stop_, *failure->stop());
            return std::nullopt;
        }
        // The Western year ends the era year as 年 does, which may follow it: 天正10(1582)年.
        if (std::get<bool>(western)) {
            r_.take(U'年');
            year_.marked = true;
        }
        return std::nullopt;
    }

    // A Western date or year in brackets at the cursor, beside this one: whether one stood there.
    Read<bool> readWesternAfterYear() {
        if (!parts::bracketAhead(r_)) return false;
        const Cursor at = r_;
        const auto read = parts::readBracketedWestern(r_);
        if (auto failure = failureOf(read)) return *failure;
        const auto& date = std::get<std::optional<parts::WesternDate>>(read);
        if (!date) return false;
        if (isFootnote(context_, *date)) {
            r_ = at;
            return false;
        }
        if (western_) return parts::unreadable(at);  // one Western date is enough
        western_ = WesternBeside{*date, true};
        return true;
    }

    // The same after the whole date: a stop there leaves the date as it was read.
    std::optional<Failure> readWesternAfter() {
        const Cursor before = r_;
        const auto western = readWesternAfterYear();
        if (auto failure = failureOf(western)) {
            if (failure->message()) return failure;
            r_ = before;
            noteStop(stop_, *failure->stop());
        }
        return std::nullopt;
    }

    std::optional<Failure> readMonthAndDay() {
        const auto month = parts::readMonth(r_);
        if (auto failure = failureOf(month)) return failure;
        month_ = std::get<parts::WrittenMonth>(month);
        return readDay();
    }

    // The month and day as bare numbers after a year without 年: 天文十三 九 廿三. Not in running
    // text, where 、 parts a sentence's clauses.
    std::optional<Failure> readBareMonthAndDay() {
        if (!parts::bareSeparatorAhead(r_) || (context_.runningText && r_.peek() == U'、')) return Failure(parts::unreadable(r_));
        const auto read = parts::readBareMonthDay(r_);
        if (auto failure = failureOf(read)) return failure;
        month_ = std::get<parts::BareMonthDay>(read).month;
        day_ = std::get<parts::BareMonthDay>(read).day;
        return std::nullopt;
    }

    // The day, or for 元日 standing for the month and the day, the day's cycle name after it.
    std::optional<Failure> readDay() {
        if (!month_.newYearsDay.empty()) {
            const auto cycle = parts::readCycleName(r_);
            if (auto failure = failureOf(cycle)) return failure;
            day_ = {parts::WrittenDay::Kind::number, 1, std::get<int>(cycle), month_.newYearsDay};
            return std::nullopt;
        }
        const auto day = parts::readDay(r_);
        if (auto failure = failureOf(day)) return failure;
        day_ = std::get<parts::WrittenDay>(day);
        if (day_.newYearsDay() && (month_.number != 1 || month_.leap))
            return Failure(messages::newYearsDayOfOtherMonth(month_.number, month_.leap, day_.word));
        return std::nullopt;
    }

    // What the date names, by the parts written: a month alone is a month, a year alone a year.
    Span spanOf(const DateRead& read) const {
        if (std::holds_alternative<YearRead>(read)) return Span::year;
        if (std::holds_alternative<Message>(read) && month_.number == 0 && term_.name.empty()) return Span::year;
        return month_.number != 0 && day_.kind == parts::WrittenDay::Kind::none && month_.newYearsDay.empty() ? Span::month : Span::day;
    }

    // The day or year that the parts name, each checked.
    DateRead resolved() const {
        if (!yearWritten_) return YearRead{YearRead::Asked::era, std::max(era_.firstLunarYear, data::firstYear), &era_, {}};
        if (!term_.name.empty()) return termDay();
        if (month_.number == 0) return yearAlone();
        return day_.kind == parts::WrittenDay::Kind::byCycle ? dayByCycle() : dayWritten();
    }

    // The Western date or year beside, against the day or year found.
    Verdict besideChecked(const DateRead& found) const {
        if (const auto* year = std::get_if<YearRead>(&found)) return besideYear(*western_, *year, eraYearText(era_.name, year_.number));
        const DayRead& day = std::get<DayRead>(found);
        const std::string written =
            term_.name.empty() ? dateText(writtenDay(day.day)) : eraYearText(era_.name, year_.number) + utf8::encode(term_.name);
        return besideDay(*western_, day.day, written);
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

    std::u32string_view text_;
    Cursor r_;
    std::optional<Cursor> outside_;
    const EraSpan& era_;
    std::optional<WesternBeside> western_;
    const Context& context_;
    bool yearWritten_ = false;
    bool givenYear_ = false;
    bool refused_ = false;
    std::optional<Stop> stop_;
    parts::WrittenYear year_;
    parts::WrittenMonth month_;
    parts::WrittenDay day_;
    parts::WrittenTerm term_;
    parts::TrailingWords trailing_;
};

// The court line whose era a Japanese date names: the southern one for an era of its line alone.
Court courtOfEra(const EraSpan& era) {
    // Found once for every era: the reader asks it of every Japanese date.
    static const std::vector<Court> courts = [] {
        std::vector<Court> all;
        for (const EraSpan& span : eraSpans()) {
            const auto south = eraInForce(span.firstDay, Court::southern), north = eraInForce(span.firstDay, Court::main);
            const bool southern = south && south->name() == span.name && !(north && north->name() == span.name);
            all.push_back(southern ? Court::southern : Court::main);
        }
        return all;
    }();
    return courts[static_cast<std::size_t>(&era - eraSpans().data())];
}

// A Japanese date that begins with the era named at the cursor, or with a reading that eras
// share: the one era for which the rest is a date; when it is a date for none or for several, the
// message names them all. A relative date's era is given, with the parts known (`given`): the
// reading begins after them.
Reading japaneseAt(std::u32string_view text, Cursor r, const EraMatch& match, const Context& context,
                   std::optional<WesternBeside> western = std::nullopt, std::optional<Cursor> outside = std::nullopt,
                   const Given& given = {}, const EraSpan* givenEra = nullptr) {
    const auto readWith = [&](const EraSpan& era) {
        JapaneseReader reader(text, r, era, western, context);
        if (outside) reader.continueAt(*outside);
        reader.given(given);
        Reading reading = reader.read();
        reading.court = courtOfEra(era);
        return reading;
    };
    if (givenEra != nullptr) return readWith(*givenEra);
    const std::u32string_view written = r.rest().substr(0, match.length);
    r.skip(match.length);
    if (match.keys.size() == 1) return readWith(*match.keys.front().span);
    std::optional<Reading> only;
    int dates = 0;
    std::size_t furthest = 0;
    for (const EraKey& key : match.keys) {
        Reading reading = readWith(*key.span);
        furthest = std::max(furthest, reading.end);
        if (std::holds_alternative<Message>(reading.read)) continue;
        ++dates;
        only = std::move(reading);
    }
    if (dates == 1) return std::move(*only);
    Reading refused;
    refused.found = true;
    refused.end = furthest;
    refused.read = messages::readingOfSeveralEras(written, match.keys);
    return refused;
}

// --- the court a date names ------------------------------------------------------------------

// A court's mark after a date of 1331..1392, as the conversions write it: 正慶2年5月22日（北朝）.
constexpr std::pair<std::u32string_view, Court> courtMarks[] = {{U"(北朝)", Court::main}, {U"(南朝)", Court::southern}};

std::optional<Court> courtMarkAt(Cursor& r) {
    // Both marks begin with a bracket, as few words after a date do.
    if (r.peek() != U'(') return std::nullopt;
    for (const auto& [mark, court] : courtMarks)
        if (r.take(mark)) return court;
    return std::nullopt;
}

// True when the era named in `written` is the one in force on the day in the court's line.
bool inForceInCourt(std::u32string_view written, long days, Court court) {
    const auto era = eraInForce(days, court);
    const EraMatch match = matchEra(written);
    return era && std::any_of(match.keys.begin(), match.keys.end(), [&](const EraKey& key) { return key.span->name == era->name(); });
}

// True when the era named in `written` was in force in the court's line on some day of a
// lunisolar year: on its New Year, or from a start within it.
bool usedInYear(std::u32string_view written, int lunarYear, Court court) {
    if (inForceInCourt(written, newYearOf(lunarYear), court)) return true;
    const std::vector<EraChange> changes = eraChangesIn(lunarYear);
    return std::any_of(changes.begin(), changes.end(), [&](const EraChange& c) {
        return (court == Court::southern ? c.south : c.north) && inForceInCourt(written, c.days, court);
    });
}

// A Japanese date, or an era year, with its court: the era must be that court's then. `written`:
// the date without its mark.
DateRead courtsDate(DateRead read, std::u32string_view written, Court court) {
    if (std::holds_alternative<Message>(read)) return read;
    const auto* day = std::get_if<DayRead>(&read);
    const auto* year = std::get_if<YearRead>(&read);
    if (day == nullptr && year->asked != YearRead::Asked::eraYear) return parts::messageOf(Stop{written, 0});
    const int lunarYear = day != nullptr ? day->day.year : year->year;
    if (lunarYear < data::splitFirstYear || lunarYear > data::splitLastYear) return messages::courtOutsideSplit();
    if (day != nullptr && !inForceInCourt(written, day->day.days, court)) return messages::notTheCourtsDate(written, court, day->day.days);
    if (day == nullptr && !usedInYear(written, lunarYear, court)) return messages::notTheCourtsYear(written, court);
    return read;
}

// Both courts' readings, which must name one day or one year.
DateRead bothCourts(const DateRead& north, std::u32string_view northText, const DateRead& south, std::u32string_view southText) {
    if (std::holds_alternative<Message>(north)) return north;
    if (std::holds_alternative<Message>(south)) return south;
    const auto* northDay = std::get_if<DayRead>(&north);
    const auto* southDay = std::get_if<DayRead>(&south);
    const bool same = northDay != nullptr && southDay != nullptr
                          ? northDay->day.days == southDay->day.days
                          : northDay == nullptr && southDay == nullptr && std::get<YearRead>(north).year == std::get<YearRead>(south).year;
    if (!same) return messages::courtsOnOtherDays(northText, southText);
    return north;
}

// A Japanese date with its court after it, and the other court's after a ・: 正慶2年5月22日（北朝）,
// 正慶2年5月22日（北朝）・元弘3年5月22日（南朝）; or both courts' years before the rest of the date, as
// the conversion sentence writes a day: 正慶2年（北朝）・元弘3年（南朝）（癸酉）5月22日（甲寅）.
// Cold: few dates carry a court.
[[gnu::cold]] void withCourts(std::u32string_view text, std::size_t begin, Reading& reading, const Context& context) {
    Cursor r(text, reading.end);
    const auto court = courtMarkAt(r);
    if (!court) return;
    const std::u32string_view written = text.substr(begin, reading.end - begin);
    const std::size_t afterMark = offsetIn(text, r);
    reading.end = afterMark;
    reading.stop.reset();
    reading.court = *court;
    reading.read = courtsDate(std::move(reading.read), written, *court);
    // The other court's after a ・, the northern one first; without its mark the date ends before the ・.
    const EraMatch second = *court == Court::main && r.take(U'・') ? matchEra(r.rest()) : EraMatch{};
    if (second.keys.empty()) return;
    const std::size_t southBegin = offsetIn(text, r);
    Reading south = japaneseAt(text, r, second, context);
    Cursor afterSouth(text, south.end);
    if (courtMarkAt(afterSouth) != Court::southern) return;
    const DateRead& read = reading.read;
    const std::u32string_view southWritten = text.substr(southBegin, south.end - southBegin);
    const bool yearsFirst = reading.span == Span::year && south.span == Span::year && !afterSouth.done() &&
                            std::holds_alternative<YearRead>(south.read) && !std::holds_alternative<Message>(read);
    if (!yearsFirst) {
        reading.read = bothCourts(read, written, courtsDate(std::move(south.read), southWritten, Court::southern), southWritten);
        reading.end = offsetIn(text, afterSouth);
        return;
    }
    // Each court's whole date: its year, then the rest that both share.
    const std::size_t rest = offsetIn(text, afterSouth);
    // Reading the court's whole date, a text made for it: what the reading keeps of it beyond the
    // call (its stop) must not be taken from it.
    const auto dateOf = [&](std::u32string_view year) {
        std::u32string whole(year);
        whole.append(text.substr(rest));
        Reading date = readAt(whole, 0, Context{});
        const std::size_t end = date.end >= year.size() ? rest + (date.end - year.size()) : rest;
        if (date.stop) date.stop = Stop{};
        return std::pair{std::move(date), end};
    };
    const auto [north, northEnd] = dateOf(written);
    const auto [southDate, southEnd] = dateOf(southWritten);
    if (!north.found || !southDate.found || northEnd != southEnd || northEnd == rest) return;
    std::u32string northText(written), southText(southWritten);
    northText.append(text.substr(rest, northEnd - rest));
    southText.append(text.substr(rest, southEnd - rest));
    reading.read = bothCourts(courtsDate(north.read, northText, Court::main), northText,
                              courtsDate(southDate.read, southText, Court::southern), southText);
    reading.end = northEnd;
    reading.span = north.span;
    // The stop was in the court's whole date, a text of its own: here it is where the date ends.
    if (north.stop) reading.stop = Stop{text, northEnd};
    else reading.stop.reset();
}

// --- Western dates and the Japanese date in brackets after one ---------------------------------

// A Japanese date in brackets after a Western one, which it decides: 1582年6月21日（天正10年6月2日）;
// or the Western year before an era year in brackets, the month and day after them, which read as
// 天正10年6月2日 beside 1582: 1582（天正10）年6月2日, 1582年（天正10年）6月2日. Nothing where no
// era's name stands in the brackets, or they hold more than the date. Cold, as most Western dates
// stand alone.
[[gnu::cold]] std::optional<Reading> japaneseAfterBracket(std::u32string_view text, Cursor& r, const parts::WesternDate& w,
                                                          const Context& context, std::optional<Stop>& stop) {
    if (isFootnote(context, w)) return std::nullopt;
    Cursor ahead = r;
    const auto inside = parts::readBracketed(ahead);
    if (!inside) return std::nullopt;
    const EraMatch match = matchEra(*inside);
    if (match.keys.empty()) return std::nullopt;
    const std::size_t insideEnd = static_cast<std::size_t>(inside->data() - text.data()) + inside->size();
    const std::optional<Cursor> outside = w.month == 0 ? std::optional<Cursor>(ahead) : std::nullopt;
    Reading reading = japaneseAt(text, Cursor(*inside), match, context, WesternBeside{w, false}, outside);
    // A reading that went on past the brackets read the month and day after them.
    const bool continued = reading.end > insideEnd;
    if (!continued && reading.end != insideEnd) {
        noteStop(stop, reading.stop.value_or(Stop{*inside, reading.end - (insideEnd - inside->size())}));
        return std::nullopt;
    }
    r = continued ? Cursor(text, reading.end) : ahead;
    return reading;
}

// A Western date with the Japanese date in brackets after it that decides it, and the words of a
// register after the brackets.
Reading westernPair(std::u32string_view text, Cursor& r, Reading pair, const parts::WesternDate& w) {
    pair.besideSpan = w.month == 0 ? Span::year : Span::day;
    if (w.month != 0) {
        const parts::TrailingWords words = trailingAt(r, pair.stop);
        addRemark(pair.read, trailingRemark(words));
        pair.end = offsetIn(text, r);
    }
    return pair;
}

// A Western date or year, and what a text writes after it: the Japanese date in brackets that
// decides it, a solar term after a year, the words of a register.
Reading westernAt(std::u32string_view text, Cursor r, const Context& context) {
    Reading out;
    const Cursor start = r;
    auto read = parts::readWestern(r);
    if (const auto* stop = std::get_if<Stop>(&read)) {
        // What the date would have been stops: the year before it may still stand (1582年7月).
        noteStop(out.stop, *stop);
        r = start;
        read = parts::readWesternYear(r);
        if (std::holds_alternative<Stop>(read)) return out;
    }
    out.found = true;
    if (const auto* message = std::get_if<Message>(&read)) {
        out.read = *message;
        out.refused = true;
        out.end = offsetIn(text, r);
        return out;
    }
    const parts::WesternDate& w = std::get<parts::WesternDate>(read);
    out.writtenIn = writtenInOf(w);
    if (!out.stop && parts::bracketAhead(r)) {
        if (auto japanese = japaneseAfterBracket(text, r, w, context, out.stop)) return westernPair(text, r, std::move(*japanese), w);
    }
    const parts::WrittenTerm term = w.month == 0 && parts::termAhead(r) ? parts::readTerm(r) : parts::WrittenTerm{};
    const parts::TrailingWords words = trailingAt(r, out.stop);
    Cursor mark = r;
    if (words.text.empty() && courtMarkAt(mark)) {
        out.read = messages::courtOfWesternDate();
        out.end = offsetIn(text, mark);
        out.stop.reset();
        return out;
    }
    out.read = !term.name.empty() ? westernTermDay(w, term) : w.month == 0 ? westernYear(westernYearOf(w)) : westernDay(w);
    if (!words.text.empty()) addRemark(out.read, trailingRemark(words));
    out.span = std::holds_alternative<YearRead>(out.read) || (w.month == 0 && term.name.empty() && !std::holds_alternative<DayRead>(out.read))
                   ? Span::year
                   : Span::day;
    out.end = offsetIn(text, r);
    return out;
}

// --- dates relative to the date before ---------------------------------------------------------

// The words of a date given relative to the date before: the span they take from it and how far on.
struct RelativeWord {
    std::u32string_view text;
    Span takes;
    int offset;
};
constexpr RelativeWord relativeWords[] = {
    {U"同年同月同日", Span::day, 0}, {U"同年同月", Span::month, 0}, {U"同月同日", Span::day, 0},
    {U"同年", Span::year, 0},        {U"翌年", Span::year, 1},       {U"前年", Span::year, -1},      {U"去年", Span::year, -1},
    {U"同月", Span::month, 0},       {U"翌月", Span::month, 1},      {U"同日", Span::day, 0},        {U"翌日", Span::day, 1},
};

// What a relative date takes from the date before: a Japanese date's era and the parts known, or
// a Western date's.
struct Base {
    const EraSpan* era = nullptr;  // a Japanese date's; null for a Western one
    Given given;
    parts::WesternDate western;
};

data::CivilDate civilOf(long days, WrittenIn calendar) {
    return calendar == WrittenIn::julian ? data::julianFromDays(days) : data::civilFromDays(days);
}

// The year, month or day of the date before, or the one `offset` on; nothing where the date
// before names no such part, or it lies past the calendars.
std::optional<Base> baseOf(const DateBefore& before, Span takes, int offset) {
    if ((takes == Span::month && before.span == Span::year) || (takes == Span::day && before.span != Span::day)) return std::nullopt;
    Base base;
    if (before.writtenIn != WrittenIn::japanese) {
        base.western.mark = before.writtenIn == WrittenIn::julian ? parts::WesternDate::Mark::julian : parts::WesternDate::Mark::none;
        const data::CivilDate c = civilOf(before.days + (takes == Span::day ? offset : 0), before.writtenIn);
        base.western.year = c.year + (takes == Span::year ? offset : 0);
        if (takes == Span::year) return base;
        const int month = c.month + (takes == Span::month ? offset : 0);
        base.western.year += month > 12 ? 1 : 0;
        base.western.month = month > 12 ? month - 12 : month;
        if (takes == Span::day) base.western.day = c.day;
        return base;
    }
    if (takes == Span::year && offset == 0 && before.era != nullptr) {
        base.era = before.era;
        base.given.year = before.lunarYear - before.era->firstLunarYear + 1;
        return base;
    }
    long days = before.days;
    if (takes == Span::year && offset != 0) {
        const auto year = reckonedYear(before.lunarYear + offset);
        if (!year) return std::nullopt;
        days = year->first;
    } else if (takes == Span::month && offset != 0) {
        const auto day = dayOf(before.days);
        if (!day) return std::nullopt;
        days = before.days - (day->day - 1) + day->monthLength;
    } else if (takes == Span::day) {
        days += offset;
    }
    const auto date = documentDate(days, before.court);
    if (!date) return std::nullopt;
    base.era = &eraSpanOf(*date->era.start);
    base.given.year = date->era.year;
    if (takes == Span::year) return base;
    base.given.month = date->month;
    base.given.leap = date->leap;
    if (takes == Span::day) base.given.day = date->day;
    return base;
}

// The rest of a Western date after the parts known: the month and day after a year (三月五日), the
// day after a month (十日), and the words after it.
Reading westernAfter(std::u32string_view text, Cursor r, parts::WesternDate w) {
    Reading out;
    out.found = true;
    out.writtenIn = writtenInOf(w);
    if (w.month == 0 && isNumeralCharacter(r.peek())) {
        Cursor ahead = r;
        const auto month = parts::readNumber(ahead);
        if (std::holds_alternative<long>(month) && ahead.take(U'月') && isNumeralCharacter(ahead.peek())) {
            const auto day = parts::readNumber(ahead);
            if (std::holds_alternative<long>(day)) {
                ahead.take(U'日');
                w.month = std::get<long>(month);
                w.day = std::get<long>(day);
                r = ahead;
            }
        }
    } else if (w.day == 0 && w.month != 0) {
        const auto day = isNumeralCharacter(r.peek()) ? parts::readNumber(r) : Read<long>(parts::unreadable(r));
        if (!std::holds_alternative<long>(day)) return {};
        r.take(U'日');
        w.day = std::get<long>(day);
    }
    const parts::TrailingWords words = trailingAt(r, out.stop);
    out.read = w.month == 0 ? westernYear(w.year) : westernDay(w);
    addRemark(out.read, trailingRemark(words));
    out.span = w.month == 0 && !std::holds_alternative<DayRead>(out.read) ? Span::year : Span::day;
    out.end = offsetIn(text, r);
    return out;
}

// A relative date's reading from its base: the rest of the date read after the parts known.
Reading readFromBase(std::u32string_view text, Cursor r, const Base& base, const DateBefore& before, const Context& context) {
    Reading out = base.era != nullptr ? japaneseAt(text, r, EraMatch{{}, 0}, context, std::nullopt, std::nullopt, base.given, base.era)
                                      : westernAfter(text, r, base.western);
    out.relative = true;
    out.writtenIn = before.writtenIn;
    out.court = before.court;
    return out;
}

// 同年, 翌月五日, 前年十月: a relative word, and what follows it read after the part it names.
std::optional<Reading> relativeWordAt(std::u32string_view text, Cursor r, const Context& context) {
    const RelativeWord* word = nullptr;
    for (const RelativeWord& w : relativeWords)
        if (r.rest().starts_with(w.text)) {
            word = &w;
            break;
        }
    if (word == nullptr) return std::nullopt;
    r.skip(word->text.size());
    const auto base = baseOf(*context.before, word->takes, word->offset);
    if (!base) return Reading{};
    Reading reading = readFromBase(text, r, *base, *context.before, context);
    if (!reading.found) return Reading{};
    return reading;
}

// True when the text from `begin` to `end` is numerals alone: a number alone is no day (三年後).
bool numeralsOnly(std::u32string_view text, std::size_t begin, std::size_t end) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(begin), text.begin() + static_cast<std::ptrdiff_t>(end), isNumeralCharacter);
}

// The first day a reading names, to compare with the date before.
std::optional<long> firstDayOf(const Reading& reading) {
    const auto* day = std::get_if<DayRead>(&reading.read);
    return day ? std::optional<long>(day->day.days) : std::nullopt;
}

// A month and day written alone, read after the date before's year, or a day after its month,
// whichever reads further; and moving forward as diaries do: a day before the date before is in
// the next month, a month and day before it in the next year.
Reading dayAloneAt(std::u32string_view text, Cursor r, const Context& context) {
    const DateBefore& before = *context.before;
    const std::size_t at = offsetIn(text, r);
    Reading best;
    Span bestTakes = Span::year;
    for (const Span takes : {Span::year, Span::month}) {
        const auto base = baseOf(before, takes, 0);
        if (!base) continue;
        Reading reading = readFromBase(text, r, *base, before, context);
        // A month and day or a day alone names no year.
        if (!reading.found || reading.end == at || std::holds_alternative<YearRead>(reading.read)) continue;
        if (takes == Span::year && reading.span == Span::year) continue;
        if (!best.found || reading.end > best.end) {
            best = std::move(reading);
            bestTakes = takes;
        }
    }
    if (!best.found || numeralsOnly(text, at, best.end)) return {};
    const auto day = firstDayOf(best);
    if (!day || *day >= before.days) return best;
    if (const auto next = baseOf(before, bestTakes, 1)) {
        Reading later = readFromBase(text, r, *next, before, context);
        if (later.found && later.end == best.end) best = std::move(later);
    }
    return best;
}

// What begins a month or a day written alone besides a numeral: 正月, 閏, 朔日, 晦日, 元日.
constexpr std::u32string_view dayAloneStarts = U"正閏朔晦元";
bool mayBeginDayAlone(char32_t c) { return isNumeralCharacter(c) || dayAloneStarts.find(c) != std::u32string_view::npos; }

}  // namespace

// --- the grammar's entry ------------------------------------------------------------------------

namespace {

// A Japanese date with its court, if one is written.
Reading japaneseWithCourt(std::u32string_view text, Cursor r, const EraMatch& match, const Context& context) {
    Reading reading = japaneseAt(text, r, match, context);
    // Both courts' marks begin with a bracket, as few dates go on with.
    if (reading.end < text.size() && text[reading.end] == U'(') withCourts(text, offsetIn(text, r), reading, context);
    return reading;
}

// A date written in full: a Western date, or a Japanese one.
Reading absoluteAt(std::u32string_view text, Cursor r, const Context& context) {
    if (parts::westernAhead(r)) return westernAt(text, r, context);
    const EraMatch match = matchEra(r.rest());
    return match.keys.empty() ? Reading{} : japaneseWithCourt(text, r, match, context);
}

}  // namespace

Reading readAt(std::u32string_view text, std::size_t at, const Context& context) {
    Cursor r(text, at);
    if (r.done()) return {};
    if (context.before != nullptr) {
        if (auto relative = relativeWordAt(text, r, context)) return std::move(*relative);
    }
    if (context.before == nullptr || !context.monthDay || !mayBeginDayAlone(r.peek())) return absoluteAt(text, r, context);
    // Both may be read here: the one that reads further is the date (十三日 is a day, 1582年 a year).
    Reading absolute = absoluteAt(text, r, context);
    Reading day = dayAloneAt(text, r, context);
    if (day.found && (!absolute.found || day.end > absolute.end)) return day;
    return absolute;
}

namespace {

// True when the name of a Western calendar may begin with `c`, and with `c` and `next`.
bool mayBeginCalendarName(char32_t c, char32_t next = 0) {
    const char32_t upper = c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
    return std::any_of(std::begin(parts::calendarNames), std::end(parts::calendarNames), [&](const parts::CalendarName& name) {
        if (name.name.front() != upper) return false;
        if (next == 0) return true;
        return name.name.size() == 1 ? isNumeralCharacter(next) : name.name[1] == next;
    });
}

// True when a relative word may begin with `c`, and with `c` and `next`; or a month or a day
// written alone, which begins with a numeral or one of dayAloneStarts.
bool mayBeginRelative(char32_t c, char32_t next = 0) {
    if (mayBeginDayAlone(c)) return true;
    return std::any_of(std::begin(relativeWords), std::end(relativeWords),
                       [&](const RelativeWord& word) { return word.text[0] == c && (next == 0 || word.text[1] == next); });
}

// A date written in full: a Western date or its calendar's name, or an era's name or reading.
bool mayBeginWrittenInFull(char32_t c) { return isNumeralCharacter(c) || mayBeginCalendarName(c) || mayBeginEra(c) || hepburn::isLatinLetter(c); }

}  // namespace

bool mayBeginDate(char32_t c) { return mayBeginWrittenInFull(c) || mayBeginRelative(c); }

bool mayBeginDate(char32_t c, char32_t next) {
    if (isNumeralCharacter(c) || hepburn::isLatinLetter(c)) return true;
    // Most characters that begin a date begin an era's name, and no calendar's name or relative word.
    if (!mayBeginCalendarName(c) && !mayBeginRelative(c)) return mayBeginEra(c, next);
    return mayBeginCalendarName(c, next) || mayBeginRelative(c, next) || mayBeginEra(c, next);
}

DateStarts::DateStarts() {
    // Where the characters that begin dates lie: ASCII, the marked Latin vowels, kana and kanji.
    constexpr std::pair<char32_t, char32_t> ranges[] = {{0, 0x180}, {0x3000, 0xA000}, {0xF900, 0xFB00}};
    for (const auto& [from, to] : ranges)
        for (char32_t c = from; c < to; ++c) {
            const bool inFull = mayBeginWrittenInFull(c);
            if (inFull) inFull_[c >> 6] |= std::uint64_t{1} << (c & 63);
            if (inFull || mayBeginRelative(c)) bits_[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
    const auto setKanaPair = [&](char32_t c, char32_t next) {
        if (isKana(c) && isKana(next)) kanaPairs_[kanaPair(c, next) >> 6] |= std::uint64_t{1} << (kanaPair(c, next) & 63);
    };
    for (const auto& [c, next] : eraFronts()) setKanaPair(c, next);
    for (const parts::CalendarName& name : parts::calendarNames)
        if (name.name.size() > 1) setKanaPair(name.name[0], name.name[1]);
}

const DateStarts& DateStarts::table() {
    static const DateStarts starts;
    return starts;
}

namespace {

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

// A reading of a whole text: the date, when it reaches the text's end; else the message that says
// where it stopped.
DateRead wholeText(std::u32string_view text, Reading&& reading) {
    if (!reading.found) {
        if (reading.stop) return parts::messageOf(*reading.stop);
        // No Western date begins the text and no era's name: name what was meant.
        Cursor r(text);
        const auto era = parts::readEra(r);
        if (const auto* message = std::get_if<Message>(&era)) return *message;
        return parts::messageOf(Stop{text, 0});
    }
    if (reading.end != text.size() && !reading.refused) return parts::messageOf(reading.stop.value_or(Stop{text, reading.end}));
    if (reading.wrongBeside) return std::move(*reading.wrongBeside);
    return std::move(reading.read);
}

}  // namespace

DateRead readDate(std::string_view input) {
    const CleanInput clean = cleanInput(input);
    if (clean.tooLong) return messages::tooLong(clean.view());
    if (clean.malformed) return messages::notUtf8(clean.view());
    const std::u32string_view text = unwrapped(clean.view());
    if (text.empty()) return messages::emptyInput();
    return wholeText(text, readAt(text, 0, Context{}));
}

QueryResult foundOf(DateRead read) {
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

QueryResult findDate(std::string_view input) { return foundOf(readDate(input)); }

}  // namespace nurukata::model
