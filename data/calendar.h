#pragma once
// The built-in year records read as one calendar: the record of a year, its New Year and its
// length, and the day of a lunisolar date. Every day is counted from 1970-01-01.

#include <optional>

#include "kijun.h"
#include "nendata.h"
#include "rules.h"

namespace nurukata::data {

constexpr bool inRange(int year) { return year >= firstYear && year <= lastYear; }

// Preconditions: inRange(year).
constexpr Record recordOf(int year) { return decode(builtinRecords[static_cast<std::size_t>(year - kijun)]); }
constexpr long newYearOf(int year) { return newYearDays(year, recordOf(year)); }

// The first and the last day of the calendar: New Year 698 and the last day of the lunar year
// 1872 (28 January 1873).
inline constexpr long firstDay = newYearOf(firstYear);
inline constexpr long lastDay = newYearOf(lastYear) + yearLength(recordOf(lastYear)) - 1;

// Returns: the day of day `day` of the month (number, leap) of the lunisolar year, or nothing
// when the year, the month or the day does not exist.
constexpr std::optional<long> lunisolarDays(int year, int month, bool leap, int day) {
    if (!inRange(year)) return std::nullopt;
    const Record r = recordOf(year);
    const RecordMonths months = monthsOf(r);
    const int at = months.find(month, leap);
    if (at < 0) return std::nullopt;
    const RecordMonth& m = months.months[static_cast<std::size_t>(at)];
    if (day < 1 || day > m.length) return std::nullopt;
    return newYearDays(year, r) + m.offset + day - 1;
}

// Returns: the lunisolar year that a day belongs to, or nothing outside firstDay..lastDay.
constexpr std::optional<int> lunisolarYearOf(long days) {
    if (days < firstDay || days > lastDay) return std::nullopt;
    // The day lies in the lunar year that began in its Gregorian year, or in the one before.
    const int year = civilFromDays(days).year;
    return year <= lastYear && days >= newYearOf(year) ? year : year - 1;
}

// A day as the lunisolar calendar names it.
struct LunisolarDate {
    int year;    // the lunisolar year, named by the Gregorian year of its New Year
    int place;   // its month's place in the year, 1..13, the leap month counted
    int month;   // 1..12
    bool leap;   // in the leap month
    int day;     // 1..30
    int length;  // the month's length, 29 or 30
};

// Returns: the lunisolar date of a day, or nothing outside firstDay..lastDay.
constexpr std::optional<LunisolarDate> lunisolarDateOf(long days) {
    const auto year = lunisolarYearOf(days);
    if (!year) return std::nullopt;
    const long sinceNewYear = days - newYearOf(*year);  // [0, 384]
    const RecordMonths months = monthsOf(recordOf(*year));
    for (int i = months.count - 1; i >= 0; --i) {
        const RecordMonth& m = months.months[static_cast<std::size_t>(i)];
        if (sinceNewYear >= m.offset) return LunisolarDate{*year, i + 1, m.number, m.leap, static_cast<int>(sinceNewYear - m.offset) + 1, m.length};
    }
    return std::nullopt;  // not reached: month 1 has offset 0
}

static_assert(firstDay == daysFromCivil(698, 2, 19) && lastDay == daysFromCivil(1873, 1, 28));
static_assert(lunisolarDays(703, 4, true, 1) == daysFromCivil(703, 5, 24), "閏4月 of 703");
static_assert(!lunisolarDays(701, 4, true, 1) && !lunisolarDays(701, 1, false, 30));
static_assert(lunisolarYearOf(daysFromCivil(1873, 1, 28)) == 1872 && !lunisolarYearOf(lastDay + 1));
static_assert(lunisolarDateOf(daysFromCivil(703, 6, 22))->leap && lunisolarDateOf(daysFromCivil(703, 6, 22))->day == 30);

}  // namespace nurukata::data
