#include "model/japanese.h"

#include <algorithm>

#include "data/calendar.h"
#include "model/calendar.h"
#include "model/disputes.h"
#include "model/texts.h"

namespace nurukata::model {

namespace {

// The Japanese date of a year counted by an era, found in the month table; or what is wrong.
std::variant<DayInfo, Message> lunisolarDay(const JapaneseDate& date, int lunarYear) {
    // Only a message needs the year as written.
    const auto yearText = [&] { return eraYearText(date.era, date.yearInEra); };
    if (date.month < 1 || date.month > 12) return messages::monthOutOfRange();
    const YearMonths& months = laidOutYear(lunarYear);
    const int at = months.find(date.month, date.leap);
    if (at < 0) {
        const auto leap = std::find_if(months.begin(), months.end(), [](const Month& m) { return m.leap; });
        return messages::noSuchLeapMonth(yearText(), date.month, leap == months.end() ? 0 : leap->number);
    }
    const Month& m = months[at];
    const int day = date.day == lastDayOfMonth ? m.length : date.day;
    if (day < 1) return messages::dayBeforeFirst();
    if (day > m.length) {
        if (auto other = otherReckoningOnly(lunarYear, date.month, date.leap, day, yearText())) return *other;
        return messages::monthEnds(yearText(), date.month, date.leap, m.length);
    }
    return *dayInColumn(lunarYear, at + 1, day);
}

// 明治6年 and later: Gregorian months and days.
std::variant<DayInfo, Message> gregorianDay(const JapaneseDate& date, int year) {
    if (date.leap) return messages::noLeapMonthInSolarCalendar();
    if (date.month < 1 || date.month > 12) return messages::monthOutOfRange();
    const int length = data::gregorianMonthLength(year, date.month);
    const int day = date.day == lastDayOfMonth ? length : date.day;
    if (day < 1) return messages::dayBeforeFirst();
    if (day > length) return messages::monthEnds(eraYearText(date.era, date.yearInEra), date.month, false, length);
    // From 1 January 1873 to 31 December 9999: the era's years end there.
    return *dayOrGregorianDayOf(data::daysFromCivil(year, date.month, day));
}

}  // namespace

bool eraWrittenRightly(std::string_view era, const DayInfo& day, int lunarYear) {
    // The day's lunisolar year is known: the era in force is found without finding it again.
    for (const Court court : {Court::main, Court::southern})
        if (documentDate(day.days, court, day.lunisolar()).era.name() == era) return true;
    // 明治's edict made the whole of 1868 明治元年: an ordinary date, not a slip.
    return era == data::backdatedEra && lunarYear == 1868;
}

namespace {

// What the reader is told when the era written was not in force on the day found. A lunisolar
// date that the change of calendar left unused (明治5年12月3日 on) needs no remark: the day's own
// note says so, with the date it became.
std::string remarkOn(const JapaneseDate& date, const DayInfo& day, int lunarYear) {
    if (eraWrittenRightly(date.era, day, lunarYear)) return {};
    return messages::eraNotInForce(day.days, eraYearText(date.era, date.yearInEra) + monthDayText(date.month, date.leap, day.day));
}

}  // namespace

std::variant<int, Message> lunarYearOfEraYear(std::string_view era, int yearInEra) {
    const EraSpan* span = eraSpanNamed(era);
    if (span == nullptr) return messages::unknownEra(era);
    return lunarYearOfEraYear(*span, yearInEra);
}

std::variant<int, Message> lunarYearOfEraYear(const EraSpan& era, int yearInEra) {
    if (era.beforeCalendar()) return messages::eraBeforeCalendar(era);
    if (yearInEra < 1 || yearInEra > era.lastYear) return messages::noSuchEraYear(era, yearInEra);
    const int lunarYear = era.lunarYearOf(yearInEra);
    if (lunarYear < data::firstYear) return messages::outOfRange();
    return lunarYear;
}

std::variant<JapaneseDay, Message> fromJapanese(const JapaneseDate& date) {
    const EraSpan* span = eraSpanNamed(date.era);
    if (span == nullptr) return messages::unknownEra(date.era);
    return fromJapanese(*span, date);
}

std::variant<JapaneseDay, Message> fromJapanese(const EraSpan& era, const JapaneseDate& date) {
    const auto year = lunarYearOfEraYear(era, date.yearInEra);
    if (const auto* message = std::get_if<Message>(&year)) return *message;
    const int lunarYear = std::get<int>(year);
    auto day = lunarYear > data::lastYear ? gregorianDay(date, lunarYear) : lunisolarDay(date, lunarYear);
    if (auto* message = std::get_if<Message>(&day)) return std::move(*message);
    const DayInfo& found = std::get<DayInfo>(day);
    return JapaneseDay{found, remarkOn(date, found, lunarYear)};
}

}  // namespace nurukata::model
