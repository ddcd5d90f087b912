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
#include "model/reigns.h"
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
    constexpr std::string_view marks[] = {"", data::gregorianSystem, "ユリウス暦", "皇紀", "西暦"};
    const std::string mark(marks[static_cast<std::size_t>(w.mark)]);
    if (w.yearless) return mark + numberText(w.month) + "月" + numberText(w.day) + "日";
    if (w.month == 0) return mark + numberText(w.year) + "年";
    return mark + numberText(w.year) + "年" + numberText(w.month) + "月" + numberText(w.day) + "日";
}

// A month and day alone are the day's when they are its month and day.
bool sameDate(const parts::WesternDate& w, data::CivilDate d) {
    return (w.yearless || w.year == d.year) && w.month == d.month && w.day == d.day;
}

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

// True when a Western date written without its calendar's name is read as Julian: before the
// reform, by the convention, unless ISO 8601 writes it.
bool readAsJulian(const parts::WesternDate& w, const Conventions& conventions) {
    if (w.calendarNamed() || w.iso || w.month == 0) return false;
    const bool beforeReform = w.year < 1582 || (w.year == 1582 && (w.month < 10 || (w.month == 10 && w.day < 15)));
    return beforeReform && conventions.preReform == PreReform::julian;
}

// A Western date before the reform, written without its calendar's name: read by the convention,
// with a remark that says which calendar it was read in and what the other would give.
DateRead westernDayByConvention(parts::WesternDate w, const Conventions& conventions);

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

DateRead westernDayByConvention(parts::WesternDate w, const Conventions& conventions) {
    using Mark = parts::WesternDate::Mark;
    const bool beforeReform = !w.calendarNamed() && !w.iso && w.month != 0 &&
                              (w.year < 1582 || (w.year == 1582 && (w.month < 10 || (w.month == 10 && w.day < 15))));
    if (!beforeReform) return westernDay(w);
    const bool julian = readAsJulian(w, conventions);
    w.mark = julian ? Mark::julian : Mark::gregorian;
    DateRead read = westernDay(w);
    auto* day = std::get_if<DayRead>(&read);
    if (day == nullptr) return read;
    w.mark = julian ? Mark::gregorian : Mark::julian;
    const DateRead other = westernDay(w);
    const auto* otherDay = std::get_if<DayRead>(&other);
    addRemark(day->remark, messages::preReformRemark(julian, otherDay ? std::optional<long>(otherDay->day.days) : std::nullopt));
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
                if (likelierWrongIsJapanese(found)) {
                    const auto* day = std::get_if<DayRead>(&found);
                    out.japaneseOfBeside = japaneseOfWestern(day != nullptr ? &day->day : nullptr);
                }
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
            // A space parts an era's name from its year in running text as in the search field,
            // whose cleaning drops it: 天正 17年.
            if (r_.peek() == cleanedSpace && r_.rest().size() > 1 && (isNumeralCharacter(r_.rest()[1]) || r_.rest()[1] == U'元')) r_.skip(1);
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

    // A Western date or year in brackets at the cursor, beside this one, or a Western year after a
    // slash (天正10年/1582年6月4日): whether one stood there.
    Read<bool> readWesternAfterYear() {
        if (r_.peek() == U'/' && year_.marked && month_.number == 0) return readWesternAfterSlash();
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

    Read<bool> readWesternAfterSlash() {
        Cursor ahead = r_;
        ahead.skip(1);
        if (!isNumeralCharacter(ahead.peek())) return false;
        const auto read = parts::readWesternYear(ahead);
        // The Western year with its 年, as the era year has it: 天正10年/1582年.
        if (!std::holds_alternative<parts::WesternDate>(read) || ahead.text()[ahead.position() - 1] != U'年' || western_) return false;
        western_ = WesternBeside{std::get<parts::WesternDate>(read), true};
        r_ = ahead;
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
        const Cursor at = r_;
        const auto month = parts::readMonth(r_);
        if (auto failure = failureOf(month)) return failure;
        month_ = std::get<parts::WrittenMonth>(month);
        // 壬 for 閏 only where the year has that leap month; else the date ends before it.
        if (month_.leapByStem && !hasLeapMonth(month_.number)) return Failure(parts::unreadable(at));
        return readDay();
    }

    // Whether the era year written has the leap month.
    bool hasLeapMonth(int month) const {
        const auto lunarYear = lunarYearOfEraYear(era_, year_.number);
        return std::holds_alternative<int>(lunarYear) && data::inRange(std::get<int>(lunarYear)) &&
               laidOutYear(std::get<int>(lunarYear)).find(month, true) >= 0;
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

    // Of a pair whose halves disagree, the one more likely wrong is the one the writer looked up,
    // the date in brackets; but a Western date with the Japanese month and day is one copied
    // from them, never looked up: 1582年6月2日（天正10年6月2日）. So the Japanese date is the likelier
    // wrong when it stands in brackets after a Western day of another month and day, or after a
    // Western year beside an era year alone.
    bool likelierWrongIsJapanese(const DateRead& found) const {
        if (western_->bracketed) return false;
        const parts::WesternDate& w = western_->date;
        if (w.month == 0) return std::holds_alternative<YearRead>(found) && !outside_;
        const auto* day = std::get_if<DayRead>(&found);
        return day != nullptr && !w.yearless && !(w.month == day->day.month && w.day == writtenDay(day->day));
    }

    // The Japanese date of the Western date or year beside, as a document of its day writes it;
    // empty where the Western one names no day of the calendar. A Western date before the reform
    // that names no calendar is read in the one that gives the day nearer the Japanese date, a
    // slip of a day or two being likelier than a slip of ten.
    std::string japaneseOfWestern(const DayInfo* japanese) const {
        parts::WesternDate w = western_->date;
        if (w.month == 0) {
            const long year = westernYearOf(w);
            return year >= data::firstYear && year <= data::lastYear ? japaneseYearText(static_cast<int>(year)) : std::string();
        }
        const auto dayIn = [&w](parts::WesternDate::Mark mark) -> std::optional<long> {
            w.mark = mark;
            const DateRead read = westernDay(w);
            const auto* day = std::get_if<DayRead>(&read);
            return day != nullptr ? std::optional<long>(day->day.days) : std::nullopt;
        };
        using Mark = parts::WesternDate::Mark;
        const bool named = w.calendarNamed() || w.iso;
        std::optional<long> days = dayIn(w.mark);
        if (!named && japanese != nullptr) {
            const std::optional<long> julian = dayIn(Mark::julian);
            const auto distance = [&](long d) { return std::abs(d - japanese->days); };
            if (julian && (!days || distance(*julian) < distance(*days))) days = julian;
        }
        return days ? documentText(*days) : std::string();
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
        if (month_.length != 0 && month_.length != day.day.monthLength)
            return messages::wrongMonthLength(eraYearText(era_.name, year_.number) + monthText(month_.number, month_.leap), day.day.monthLength,
                                              month_.length);
        if (day_.cycle != 0 && day_.cycle != day.day.cycle) return messages::wrongDayCycle(dateText(writtenDay(day.day)), day.day.cycle, day_.cycle);
        DayRead read{day.day, std::move(day.remark)};
        if (day_.lastOfRange != 0) addRemark(read.remark, messages::dayRangeRemark(day_.number, day_.lastOfRange));
        return read;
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
    out.calendarNamed = w.calendarNamed() || w.iso;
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
    out.read = !term.name.empty() ? westernTermDay(w, term) : w.month == 0 ? westernYear(westernYearOf(w)) : westernDayByConvention(w, context.conventions);
    if (readAsJulian(w, context.conventions)) out.writtenIn = WrittenIn::julian;
    if (!words.text.empty()) addRemark(out.read, trailingRemark(words));
    out.span = std::holds_alternative<YearRead>(out.read) || (w.month == 0 && term.name.empty() && !std::holds_alternative<DayRead>(out.read))
                   ? Span::year
                   : Span::day;
    out.end = offsetIn(text, r);
    return out;
}

// --- dates relative to the date before ---------------------------------------------------------

Reading absoluteAt(std::u32string_view text, Cursor r, const Context& context);

// What begins a month or a day written alone besides a numeral: 正月, 閏, 朔日, 晦日, 元日.
constexpr std::u32string_view dayAloneStarts = U"正閏朔晦元";
bool mayBeginDayAlone(char32_t c) { return isNumeralCharacter(c) || dayAloneStarts.find(c) != std::u32string_view::npos; }


// How a relative date that writes a number is chosen among the days the number may name.
enum class Choice : std::uint8_t {
    // The next on or after the date before, as a diary goes on (十一日 after 三月十四日 is 四月十一日);
    // but one that steps back no more than two days stays there, as narration does (十二月十四日
    // after 十二月十五日, 十六日の夜 after 六月十七日).
    onward,
    later,    // the first after it (来ル廿五日; 翌三日 and 明十八日, which name the next day)
    earlier,  // the last before it (去ル三日; 昨十一日, which names the day before)
    same,     // in the date before's month or year as the word says (同十二日, 当廿五日, 同三月三日)
};

// A word of a date given relative to the date before. A word with its unit (同年, 翌月, 前日) names
// the year, month or day `offset` from the date before's, and what follows it is read after
// that: 同年八月. A word without one (同, 翌, 昨, 来ル) is followed by a day, a month and day or a
// year, which it chooses by `choice` and, for 翌, 明 and 昨, expects `offset` days on.
struct RelativeWord {
    std::u32string_view text;
    Span takes;
    int offset;
    bool unit;      // the word ends with its unit (年, 月, 日)
    Choice choice;  // for a word without its unit
    // 今日, 昨年: the writer's own time, which a diary's entry is and a modern text's is not: a date
    // only with a month or a day after it (来月朔日, 昨年十月).
    bool deictic;
};
constexpr RelativeWord relativeWords[] = {
    // Longest first where one begins another.
    {U"同年同月同日", Span::day, 0, true, Choice::same, false}, {U"同年同月", Span::month, 0, true, Choice::same, false},
    {U"同月同日", Span::day, 0, true, Choice::same, false},
    {U"翌々年", Span::year, 2, true, Choice::same, false},  {U"前々年", Span::year, -2, true, Choice::same, false},
    {U"翌々月", Span::month, 2, true, Choice::same, false}, {U"前々月", Span::month, -2, true, Choice::same, false},
    {U"翌々日", Span::day, 2, true, Choice::same, false},   {U"前々日", Span::day, -2, true, Choice::same, false},
    {U"その年", Span::year, 0, true, Choice::same, false},  {U"その月", Span::month, 0, true, Choice::same, false},
    {U"その日", Span::day, 0, true, Choice::same, false},
    {U"同年", Span::year, 0, true, Choice::same, false},    {U"当年", Span::year, 0, true, Choice::same, false},
    {U"其年", Span::year, 0, true, Choice::same, false},    {U"本年", Span::year, 0, true, Choice::same, true},
    {U"今年", Span::year, 0, true, Choice::same, true},     {U"翌年", Span::year, 1, true, Choice::same, false},
    {U"明年", Span::year, 1, true, Choice::same, true},     {U"来年", Span::year, 1, true, Choice::same, true},
    {U"前年", Span::year, -1, true, Choice::same, false},   {U"去年", Span::year, -1, true, Choice::same, false},
    {U"昨年", Span::year, -1, true, Choice::same, true},
    {U"同月", Span::month, 0, true, Choice::same, false},   {U"当月", Span::month, 0, true, Choice::same, false},
    {U"其月", Span::month, 0, true, Choice::same, false},   {U"本月", Span::month, 0, true, Choice::same, true},
    {U"今月", Span::month, 0, true, Choice::same, true},    {U"翌月", Span::month, 1, true, Choice::same, false},
    {U"来月", Span::month, 1, true, Choice::same, true},    {U"前月", Span::month, -1, true, Choice::same, false},
    {U"去月", Span::month, -1, true, Choice::same, false},  {U"先月", Span::month, -1, true, Choice::same, true},
    {U"同日", Span::day, 0, true, Choice::same, false},     {U"当日", Span::day, 0, true, Choice::same, false},
    {U"其日", Span::day, 0, true, Choice::same, false},     {U"本日", Span::day, 0, true, Choice::same, true},
    {U"今日", Span::day, 0, true, Choice::same, true},      {U"翌日", Span::day, 1, true, Choice::same, false},
    {U"明日", Span::day, 1, true, Choice::same, true},      {U"前日", Span::day, -1, true, Choice::same, false},
    {U"昨日", Span::day, -1, true, Choice::same, true},
    // Without their unit: a number follows.
    {U"来ル", Span::day, 0, false, Choice::later, false},   {U"去ル", Span::day, 0, false, Choice::earlier, false},
    {U"翌々", Span::day, 2, false, Choice::later, false},
    {U"同", Span::day, 0, false, Choice::same, false},      {U"当", Span::day, 0, false, Choice::same, false},
    {U"翌", Span::day, 1, false, Choice::later, false},     {U"明", Span::day, 1, false, Choice::later, false},
    {U"昨", Span::day, -1, false, Choice::earlier, false},  {U"来", Span::day, 0, false, Choice::later, false},
    {U"去", Span::day, 0, false, Choice::earlier, false},
};

// The calendar's name before a month and day that a text gives relative to the date before:
// 旧暦 the lunisolar one, 新暦 the Gregorian, 西暦 a Western one the convention chooses.
struct CalendarWord {
    std::u32string_view text;
    WrittenIn calendar;  // japanese, gregorian; julian stands for the convention's choice
};
constexpr CalendarWord calendarWords[] = {{U"旧暦", WrittenIn::japanese}, {U"新暦", WrittenIn::gregorian}, {U"西暦", WrittenIn::julian}};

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

// The first day of the lunisolar month `delta` months from the one that holds `days`; nothing
// outside the calendar's months.
std::optional<long> monthStart(long days, int delta) {
    auto day = dayOf(days);
    if (!day) return std::nullopt;
    long first = days - (day->day - 1);
    for (; delta > 0; --delta) {
        first += day->monthLength;
        if (!(day = dayOf(first))) return std::nullopt;
    }
    for (; delta < 0; ++delta) {
        if (!(day = dayOf(first - 1))) return std::nullopt;
        first -= day->monthLength;
    }
    return first;
}

// The calendar the parts of a relative date are written in: the date before's, unless a
// calendar's name says another; 西暦 leaves it to the convention, Julian before the reform.
struct BaseCalendar {
    WrittenIn calendar;
    bool named;  // a Western calendar the text or the date before names, not the convention
};

// The year, month or day of the date before, or the one `offset` on, in the calendar given;
// nothing where the date before names no such part, or it lies past the calendars.
std::optional<Base> baseOf(const DateBefore& before, Span takes, int offset, BaseCalendar in) {
    if ((takes == Span::month && before.span == Span::year) || (takes == Span::day && before.span != Span::day)) return std::nullopt;
    Base base;
    if (in.calendar != WrittenIn::japanese) {
        using Mark = parts::WesternDate::Mark;
        // The calendar named, in which no convention reads it again; else the convention chooses.
        base.western.mark = !in.named ? Mark::none : in.calendar == WrittenIn::julian ? Mark::julian : Mark::gregorian;
        const data::CivilDate c = civilOf(before.days + (takes == Span::day ? offset : 0), in.calendar);
        base.western.year = c.year + (takes == Span::year ? offset : 0);
        if (takes == Span::year) return base;
        const int month = c.month - 1 + (takes == Span::month ? offset : 0);  // from 0
        base.western.year += month >= 0 ? month / 12 : (month - 11) / 12;
        base.western.month = (month % 12 + 12) % 12 + 1;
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
        const auto first = monthStart(before.days, offset);
        if (!first) return std::nullopt;
        days = *first;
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

// The calendar of the date before: a Japanese one, a pair's, or a Western one as it was read.
BaseCalendar calendarOf(const DateBefore& before) { return {before.writtenIn, before.calendarNamed}; }

// The rest of a Western date after the parts known: the month and day after a year (三月五日), the
// day after a month (十日), and the words after it.
Reading westernAfter(std::u32string_view text, Cursor r, parts::WesternDate w, const Conventions& conventions) {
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
    out.read = w.month == 0 ? westernYear(w.year) : westernDayByConvention(w, conventions);
    out.calendarNamed = w.calendarNamed();
    if (readAsJulian(w, conventions)) out.writtenIn = WrittenIn::julian;
    addRemark(out.read, trailingRemark(words));
    out.span = w.month == 0 && !std::holds_alternative<DayRead>(out.read) ? Span::year : Span::day;
    out.end = offsetIn(text, r);
    return out;
}

// A relative date's reading from its base: the rest of the date read after the parts known.
Reading readFromBase(std::u32string_view text, Cursor r, const Base& base, const DateBefore& before, const Context& context) {
    Reading out = base.era != nullptr ? japaneseAt(text, r, EraMatch{{}, 0}, context, std::nullopt, std::nullopt, base.given, base.era)
                                      : westernAfter(text, r, base.western, context.conventions);
    out.relative = true;
    if (base.era != nullptr) out.writtenIn = WrittenIn::japanese;
    out.court = before.court;
    return out;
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

// The same for a reading of a year too: its first day.
std::optional<long> firstDayOfSpan(const Reading& reading) {
    if (const auto* year = std::get_if<YearRead>(&reading.read)) {
        const auto days = reckonedYear(year->year);
        return days ? std::optional<long>(days->first) : std::nullopt;
    }
    return firstDayOf(reading);
}

// A day's year, month or date as a document of the court's line dates it: "建久4年", "建久4年7月".
std::string spanText(long days, Span span, Court court) {
    if (span == Span::day) return documentText(days);
    const auto date = documentDate(days, court);
    if (!date) return {};
    const std::string year = eraYearText(date->era.name(), date->era.year);
    return span == Span::year ? year : year + monthText(date->month, date->leap);
}

// Whether two days lie in one lunisolar year, one month, or are one day.
bool sameSpan(long a, long b, Span span) {
    if (span == Span::day) return a == b;
    const auto dayA = dayOf(a), dayB = dayOf(b);
    if (!dayA || !dayB) return a == b;
    if (dayA->year != dayB->year) return false;
    return span == Span::year || (dayA->column == dayB->column);
}

// The days a text steps back in its narration and stays in the date before's month and year.
constexpr long stepBack = 2;

// Whether a day `distance` days from the date before is chosen over the one chosen so far.
bool isChosen(Choice choice, long distance, std::optional<long> chosen) {
    const auto rank = [&](long d) {  // lower is better; nothing for a day the choice does not allow
        switch (choice) {
            case Choice::onward: return d >= -stepBack && d <= 0 ? std::optional<long>(-d) : d > 0 ? std::optional<long>(stepBack + d) : std::nullopt;
            case Choice::later: return d > 0 ? std::optional<long>(d) : std::nullopt;
            case Choice::earlier: return d < 0 ? std::optional<long>(-d) : std::nullopt;
            case Choice::same: return std::optional<long>(0);
        }
        return std::optional<long>();
    };
    const auto mine = rank(distance);
    return mine && (!chosen || *mine < *rank(*chosen));
}

// A month and day, or a day, that a text writes relative to the date before: read after the date
// before's year, or its month, whichever reads further, and chosen among the years or months
// about it as `choice` says (for Choice::same, the date before's own).
Reading monthDayAt(std::u32string_view text, Cursor r, const DateBefore& before, BaseCalendar in, Choice choice, const Context& context) {
    const std::size_t at = offsetIn(text, r);
    Reading best;
    Span bestTakes = Span::year;
    for (const Span takes : {Span::year, Span::month}) {
        const auto base = baseOf(before, takes, 0, in);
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
    // After a year or a month, what is written is in it (十一月九日 after 天正十年).
    best.dayAlone = bestTakes == Span::month;
    if (!best.found || numeralsOnly(text, at, best.end) || choice == Choice::same || before.span != Span::day) return best;
    // The same text read in the years, or the months, about the date before's.
    Reading chosen;
    long chosenDistance = 0;
    for (const int offset : {-1, 0, 1, 2}) {
        const auto base = baseOf(before, bestTakes, offset, in);
        if (!base) continue;
        Reading reading = offset == 0 ? best : readFromBase(text, r, *base, before, context);
        const auto day = firstDayOf(reading);
        if (!reading.found || reading.end != best.end || !day) continue;
        const long distance = *day - before.days;
        if (!isChosen(choice, distance, chosen.found ? std::optional<long>(chosenDistance) : std::nullopt)) continue;
        chosen = std::move(reading);
        chosenDistance = distance;
    }
    if (!chosen.found) return best;
    chosen.dayAlone = best.dayAlone;  // read in another month, it is written as alone
    return chosen;
}

// The day a word without its unit expects, against the day its number names: 翌三日 after the 10th.
void checkExpected(Reading& reading, const RelativeWord& word, const DateBefore& before) {
    if (word.offset == 0 || before.span != Span::day) return;
    const auto day = firstDayOf(reading);
    if (!day || *day == before.days + word.offset) return;
    addRemark(reading.read, messages::relativeWordOtherDate(word.text, documentText(before.days + word.offset)));
}

// 同年, 翌月五日, 前年十月, 同十二日, 翌三日, 来ル廿五日, 同閏三月三日, 同十年正月, 旧暦六月二日: a relative word, and what
// follows it read after the part it names. Nothing where no relative date stands at the cursor (明
// of 明治 is no 明十八日).
std::optional<Reading> relativeWordAt(std::u32string_view text, Cursor r, const Context& context) {
    const DateBefore& before = *context.before;
    for (const CalendarWord& word : calendarWords) {
        if (!r.rest().starts_with(word.text)) continue;
        Cursor after = r;
        after.skip(word.text.size());
        if (!mayBeginDayAlone(after.peek())) break;
        const bool convention = word.calendar == WrittenIn::julian;
        const bool julian = convention && context.conventions.preReform == PreReform::julian && before.days < data::gregorianReformDay;
        const BaseCalendar in{convention ? (julian ? WrittenIn::julian : WrittenIn::gregorian) : word.calendar, !convention};
        Reading reading = monthDayAt(text, after, before, in, Choice::onward, context);
        reading.dayAlone = false;
        if (reading.found) return reading;
        break;
    }
    const RelativeWord* word = nullptr;
    for (const RelativeWord& w : relativeWords)
        if (r.rest().starts_with(w.text)) {
            word = &w;
            break;
        }
    if (word == nullptr) return std::nullopt;
    r.skip(word->text.size());
    if (!word->unit) {
        // A number after the word: a day, a month and day, or (after 同) an era year.
        if (!mayBeginDayAlone(r.peek()) && r.peek() != U'閏') return std::nullopt;
        if (word->choice == Choice::same) {
            if (auto year = baseOf(before, Span::year, 0, calendarOf(before)); year && year->era != nullptr) {
                // 同十年正月: the era of the date before, the year written.
                Base era = *year;
                era.given = {};
                Reading read = readFromBase(text, r, era, before, context);
                if (read.found && std::holds_alternative<DayRead>(read.read) && read.span != Span::year) return read;
            }
        }
        Reading reading = monthDayAt(text, r, before, calendarOf(before), word->choice, context);
        if (!reading.found) return std::nullopt;
        reading.dayAlone = false;  // the word says what it is taken from
        checkExpected(reading, *word, before);
        return reading;
    }
    const auto base = baseOf(before, word->takes, word->offset, calendarOf(before));
    if (!base) return std::nullopt;
    // A date written in full after the word is the date, the word checked against it:
    // 翌年・建久四年（1193）.
    if (Cursor after = r; after.take(U'・')) {
        Reading absolute = absoluteAt(text, after, context);
        if (absolute.found && !std::holds_alternative<Message>(absolute.read)) {
            Reading relative = readFromBase(text, r, *base, before, context);
            const auto named = firstDayOfSpan(relative), written = firstDayOfSpan(absolute);
            if (named && written && !sameSpan(*named, *written, word->takes))
                addRemark(absolute.read, messages::relativeWordOtherDate(word->text, spanText(*named, word->takes, before.court)));
            return absolute;
        }
    }
    Reading reading = readFromBase(text, r, *base, before, context);
    if (!reading.found || (word->deictic && reading.end == offsetIn(text, r))) return std::nullopt;
    return reading;
}

// True when a month or a day may be written at the cursor: a number with 月 or 日 after it (or a
// range of days), 正月, 閏, 朔日, 晦日, 元日. Asked first, as running text asks at every numeral.
bool monthOrDayAhead(const Cursor& r) {
    const std::u32string_view rest = r.rest();
    if (rest.empty() || !isNumeralCharacter(rest[0])) return !rest.empty() && mayBeginDayAlone(rest[0]);
    std::size_t at = 1;
    while (at < rest.size() && isNumeralCharacter(rest[at])) ++at;
    if (at == rest.size()) return false;
    const char32_t after = rest[at];
    if (after == U'日' || after == U'月') return true;
    constexpr std::u32string_view rangeSigns = U"、~～〜";
    return rangeSigns.find(after) != std::u32string_view::npos && at + 1 < rest.size() && isNumeralCharacter(rest[at + 1]);
}

// A month and day written alone, or a day: read onward from the date before, or a step back, as
// narration goes on (十三日, 三月十四日).
Reading dayAloneAt(std::u32string_view text, Cursor r, const Context& context) {
    if (!monthOrDayAhead(r)) return {};
    const DateBefore& before = *context.before;
    return monthDayAt(text, r, before, calendarOf(before), Choice::onward, context);
}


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

// The first characters of the relative words and the calendars' words before a month and day,
// and their first two, sorted for a search: running text asks at every character that may begin
// a date.
struct RelativeFronts {
    std::vector<char32_t> firsts;
    std::vector<std::uint64_t> pairs;  // first << 32 | second, of the words with two characters or more
    std::vector<char32_t> numbered;    // the first characters of the words a number follows (同十二日)
};
const RelativeFronts& relativeFronts() {
    static const RelativeFronts fronts = [] {
        RelativeFronts made;
        const auto add = [&](std::u32string_view word, bool numbered) {
            made.firsts.push_back(word[0]);
            if (word.size() > 1) made.pairs.push_back(std::uint64_t{word[0]} << 32 | word[1]);
            if (numbered) made.numbered.push_back(word[0]);
        };
        for (const RelativeWord& word : relativeWords) add(word.text, !word.unit);
        for (const CalendarWord& word : calendarWords) add(word.text, false);
        for (auto* set : {&made.firsts, &made.numbered}) {
            std::sort(set->begin(), set->end());
            set->erase(std::unique(set->begin(), set->end()), set->end());
        }
        std::sort(made.pairs.begin(), made.pairs.end());
        return made;
    }();
    return fronts;
}

// True when a relative word may begin with `c`, and with `c` and `next`; or a month or a day
// written alone, which begins with a numeral or one of dayAloneStarts.
bool mayBeginRelative(char32_t c, char32_t next = 0) {
    if (mayBeginDayAlone(c)) return true;
    const RelativeFronts& fronts = relativeFronts();
    if (!std::binary_search(fronts.firsts.begin(), fronts.firsts.end(), c)) return false;
    if (next == 0) return true;
    // A word without its unit before the number of a day or a month: 同十二日, 翌三日, 同閏三月.
    if (mayBeginDayAlone(next) && std::binary_search(fronts.numbered.begin(), fronts.numbered.end(), c)) return true;
    return std::binary_search(fronts.pairs.begin(), fronts.pairs.end(), std::uint64_t{c} << 32 | next);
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
            const bool inFull = mayBeginWrittenInFull(c), relative = mayBeginRelative(c);
            const std::uint64_t bit = std::uint64_t{1} << (c & 63);
            if (inFull) inFull_[c >> 6] |= bit;
            if (inFull || relative) bits_[c >> 6] |= bit;
            if (mayBeginEra(c) && !relative && !isNumeralCharacter(c) && !mayBeginCalendarName(c) && !hepburn::isLatinLetter(c)) eraOnly_[c >> 6] |= bit;
        }
    const auto setKanaPair = [&](char32_t c, char32_t next) {
        if (isKana(c) && isKana(next)) kanaPairs_[kanaPair(c, next) >> 6] |= std::uint64_t{1} << (kanaPair(c, next) & 63);
    };
    for (const auto& [c, next] : eraFronts()) setKanaPair(c, next);
    for (const parts::CalendarName& name : parts::calendarNames)
        if (name.name.size() > 1) setKanaPair(name.name[0], name.name[1]);
    for (const RelativeWord& word : relativeWords)
        if (word.text.size() > 1) setKanaPair(word.text[0], word.text[1]);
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

DateRead readDate(std::string_view input, const Conventions& conventions) {
    const CleanInput clean = cleanInput(input);
    if (clean.tooLong) return messages::tooLong(clean.view());
    if (clean.malformed) return messages::notUtf8(clean.view());
    const std::u32string_view text = unwrapped(clean.view());
    if (text.empty()) return messages::emptyInput();
    Context context;
    context.conventions = conventions;
    return wholeText(text, readAt(text, 0, context));
}

QueryResult foundOf(DateRead read) {
    if (auto* message = std::get_if<Message>(&read)) return std::move(*message);
    if (const auto* year = std::get_if<YearRead>(&read)) {
        std::string description = yearDescription(*year);
        if (!year->remark.empty()) description += "。" + year->remark;
        // 明治6年, the Gregorian year 1873, opens on the page that holds its first day: the last
        // lunar year's, which runs to 28 January.
        if (year->year == data::lastYear + 1)
            return Found{data::lastYear, dayOf(data::firstGregorianDay), std::move(description), year->remark};
        return Found{year->year, std::nullopt, std::move(description), year->remark};
    }
    DayRead& day = std::get<DayRead>(read);
    std::string description = describe(day.day);
    if (!day.remark.empty()) description += "。" + day.remark;
    return Found{day.day.year, day.day, std::move(description), std::move(day.remark)};
}

QueryResult findDate(std::string_view input, const Conventions& conventions) { return foundOf(readDate(input, conventions)); }

}  // namespace nurukata::model
