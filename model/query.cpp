#include "model/query.h"

#include <algorithm>
#include <span>

#include "data/calendarsystems.h"
#include "data/kijun.h"
#include "model/dateparts.h"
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

// --- Western dates --------------------------------------------------------------------------

// The lunisolar year that begins in a Western year; from 1873 the Gregorian year, which 明治6年
// begins on the page of 1872 with the day that lunar year had left.
DateRead westernYear(long year) {
    if (year < data::firstYear || year > data::lastGregorianYear) return messages::westernYearOutOfRange();
    if (year == data::lastYear + 1) return DayRead{*dayOf(data::firstGregorianDay), {}};
    return YearRead{YearRead::Asked::westernYear, static_cast<int>(year), nullptr};
}

DateRead westernDay(const parts::WesternDate& w) {
    if (w.year < data::firstYear - 1 || w.year > data::lastGregorianYear) return messages::outOfRange();
    if (w.month < 1 || w.month > 12) return messages::monthOutOfRange();
    const int year = static_cast<int>(w.year), month = static_cast<int>(w.month);
    const bool julian = w.mark == parts::WesternDate::Mark::julian;
    const int length = julian && month == 2 ? (data::isJulianLeap(year) ? 29 : 28) : data::gregorianMonthLength(year, month);
    if (w.day < 1 || w.day > length) return messages::westernMonthEnds(julian, year, month, length);
    const int dd = static_cast<int>(w.day);
    const auto day = dayOrGregorianDayOf(julian ? data::daysFromJulian(year, month, dd) : data::daysFromCivil(year, month, dd));
    if (!day) return messages::outOfRange();
    if (w.weekday && w.weekday->weekday != day->weekday)
        return messages::wrongWeekday(dateText({year, month, dd}), day->weekday, w.weekday->text);
    return DayRead{*day, {}};
}

DateRead western(Cursor r) {
    const auto read = parts::readWestern(r);
    if (const auto* message = failed(read)) return *message;
    if (!r.done()) return parts::unreadable(r);
    const parts::WesternDate& w = std::get<parts::WesternDate>(read);
    return w.month == 0 ? westernYear(w.year) : westernDay(w);
}

// --- Japanese dates -------------------------------------------------------------------------

// A Japanese date as written: its parts are read one after another, then checked together.
class JapaneseReader {
public:
    JapaneseReader(Cursor r, const EraSpan& era) : r_(r), era_(era) {}
    // All that follows the era's name.
    DateRead read() {
        if (era_.beforeCalendar()) return messages::eraBeforeCalendar(era_);
        if (auto message = readParts()) return *message;
        if (!r_.done()) return parts::unreadable(r_);
        if (!yearWritten_) return YearRead{YearRead::Asked::era, std::max(era_.firstLunarYear, data::firstYear), &era_};
        if (month_.number == 0) return yearAlone();
        return day_.kind == parts::WrittenDay::Kind::byCycle ? dayByCycle() : dayWritten();
    }

private:
    // The era's reading, the year, the month and the day, as far as they are written.
    std::optional<Message> readParts() {
        const auto reading = parts::readEraReading(r_, era_);
        if (const auto* message = failed(reading)) return *message;
        if (r_.done()) return std::nullopt;
        const auto year = parts::readYear(r_);
        if (const auto* message = failed(year)) return *message;
        year_ = std::get<parts::WrittenYear>(year);
        yearWritten_ = true;
        if (r_.done()) return std::nullopt;
        const auto month = parts::readMonth(r_);
        if (const auto* message = failed(month)) return *message;
        month_ = std::get<parts::WrittenMonth>(month);
        return readDay();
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
        if (!day_.newYearsDay.empty() && (month_.number != 1 || month_.leap))
            return messages::newYearsDayOfOtherMonth(month_.number, month_.leap, day_.newYearsDay);
        return std::nullopt;
    }

    // The day of the month as written: a month alone is its first day.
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

    // The year's cycle name as written, against the year's. Preconditions: the era has the year
    // (fromJapanese or lunarYearOfEraYear accepted it).
    std::optional<Message> yearCycleMismatch() const {
        const int right = data::nenEto(era_.lunarYearOf(year_.number));
        if (year_.cycle == 0 || year_.cycle == right) return std::nullopt;
        return messages::wrongYearCycle(era_, year_.number, right, year_.cycle);
    }

    // An era year alone: the lunisolar year it names, from 明治7年 a Gregorian year; 明治6年, the
    // Gregorian year 1873, opens on its first day, the last lunar year's 12月3日.
    DateRead yearAlone() const {
        const auto lunarYear = lunarYearOfEraYear(era_, year_.number);
        if (const auto* message = std::get_if<Message>(&lunarYear)) return *message;
        if (auto message = yearCycleMismatch()) return *message;
        if (std::get<int>(lunarYear) == data::lastYear + 1) return DayRead{*dayOf(data::firstGregorianDay), {}};
        return YearRead{YearRead::Asked::eraYear, std::get<int>(lunarYear), &era_};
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
    bool yearWritten_ = false;
    parts::WrittenYear year_;
    parts::WrittenMonth month_;
    parts::WrittenDay day_;
};

// A reading that eras share names the one era for which the rest is a date; when it is a date for
// none or for several, the message names them all.
DateRead sharedReading(Cursor r, const EraMatch& match, std::u32string_view reading) {
    std::optional<DateRead> only;
    int dates = 0;
    for (const EraKey& key : match.keys) {
        DateRead read = JapaneseReader(r, *key.span).read();
        if (std::holds_alternative<Message>(read)) continue;
        ++dates;
        only = std::move(read);
    }
    return dates == 1 ? std::move(*only) : messages::readingOfSeveralEras(reading, match.keys);
}

DateRead japanese(Cursor r) {
    const std::u32string_view written = r.rest();
    const auto era = parts::readEra(r);
    if (const auto* message = failed(era)) return *message;
    const EraMatch& match = std::get<EraMatch>(era);
    if (match.keys.size() > 1) return sharedReading(r, match, written.substr(0, match.length));
    return JapaneseReader(r, *match.keys.front().span).read();
}

// --- what surrounds a date ------------------------------------------------------------------

// True when the whole text stands in one pair of brackets: its first character opens the pair
// that its last character closes.
bool enclosed(std::u32string_view text) {
    constexpr std::u32string_view opening = U"(「『[【〔〈《〖{“〝", closing = U")」』]】〕〉》〗}”〟";
    const auto kind = text.size() < 2 ? std::u32string_view::npos : opening.find(text.front());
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
    if (isNumeralCharacter(written.date.front()) || written.date.front() < 0x80) return messages::courtOfWesternDate();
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

// 正慶2年5月22日（北朝）・元弘3年5月22日（南朝）: both courts' dates of one day (or their years
// of one year, as the chronology names it).
std::optional<DateRead> bothCourtsDate(std::u32string_view text) {
    const auto dot = text.find(U'・');
    if (dot == std::u32string_view::npos) return std::nullopt;
    const auto north = courtDate(text.substr(0, dot)), south = courtDate(text.substr(dot + 1));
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

std::string yearDescription(const YearRead& y) {
    switch (y.asked) {
        case YearRead::Asked::westernYear:
            return numberText(y.year) + (y.year > data::lastYear ? "年 = " : "年に始まる年 = ") + describeYear(y.year);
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
    if (const auto* year = std::get_if<YearRead>(&read)) return Found{year->year, std::nullopt, yearDescription(*year), {}};
    DayRead& day = std::get<DayRead>(read);
    std::string description = describe(day.day);
    if (!day.remark.empty()) description += "。" + day.remark;
    return Found{day.day.year, day.day, std::move(description), std::move(day.remark)};
}

}  // namespace nurukata::model
