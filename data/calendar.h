#pragma once
// The built-in year records read as one calendar: the record of a year, its New Year and its
// length, and the day of a lunisolar date. Every day is counted from 1970-01-01.

#include <optional>

#include "kijun.h"
#include "nendata.h"
#include "rules.h"

namespace nurukata::data {

constexpr bool inRange(int year) { return year >= firstYear && year <= lastYear; }

// decodedRecords[i]: the record of the year i + kijun, for i in 1..1175, decoded once at compile
// time: a conversion reads the record of its year several times.
inline constexpr auto decodedRecords = [] {
    std::array<Record, yearCount + 1> records{};
    for (std::size_t i = 1; i <= yearCount; ++i) records[i] = decode(builtinRecords[i]);
    return records;
}();

// Preconditions: inRange(year).
constexpr Record recordOf(int year) { return decodedRecords[static_cast<std::size_t>(year - kijun)]; }

// yearStarts[i]: New Year's day of the year i + kijun, for i in 1..1175, and at 1176 the day after
// the last year; decoded once, at compile time, for the conversions that look a day up.
inline constexpr auto yearStarts = [] {
    std::array<long, yearCount + 2> starts{};
    for (int year = firstYear; year <= lastYear; ++year) starts[static_cast<std::size_t>(year - kijun)] = newYearDays(year, recordOf(year));
    starts[yearCount + 1] = starts[yearCount] + yearLength(recordOf(lastYear));
    return starts;
}();

// Preconditions: inRange(year).
constexpr long newYearOf(int year) { return yearStarts[static_cast<std::size_t>(year - kijun)]; }

// yearMonths[i]: the months of the year i + kijun, for i in 1..1175, laid out once, at compile
// time: a Japanese date looks its month up on every line, and laying out a year cost as much as
// the rest of finding the day.
inline constexpr auto yearMonths = [] {
    std::array<RecordMonths, yearCount + 1> months{};
    for (std::size_t i = 1; i <= yearCount; ++i) months[i] = monthsOf(decodedRecords[i]);
    return months;
}();

// Preconditions: inRange(year).
constexpr const RecordMonths& monthsOfYear(int year) { return yearMonths[static_cast<std::size_t>(year - kijun)]; }

// The first and the last day of the calendar: New Year 698 and the last day of the lunar year
// 1872 (28 January 1873).
inline constexpr long firstDay = yearStarts[1];
inline constexpr long lastDay = yearStarts[yearCount + 1] - 1;

// Returns: the day of day `day` of the month (number, leap) of the lunisolar year, or nothing
// when the year, the month or the day does not exist.
constexpr std::optional<long> lunisolarDays(int year, int month, bool leap, int day) {
    if (!inRange(year)) return std::nullopt;
    const RecordMonths& months = monthsOfYear(year);
    const int at = months.find(month, leap);
    if (at < 0) return std::nullopt;
    const RecordMonth& m = months.months[static_cast<std::size_t>(at)];
    if (day < 1 || day > m.length) return std::nullopt;
    return newYearDays(year, recordOf(year)) + m.offset + day - 1;
}

// Returns: the lunisolar year that a day belongs to, or nothing outside firstDay..lastDay.
constexpr std::optional<int> lunisolarYearOf(long days) {
    if (days < firstDay || days > lastDay) return std::nullopt;
    // New Years keep within a month of the same Gregorian day, so counting whole Gregorian years
    // (of 365.2425 days) from New Year 698 gives the day's year or one of its neighbours.
    int year = firstYear + static_cast<int>((days - firstDay) * 400 / 146097);
    if (year > lastYear || days < newYearOf(year)) --year;
    else if (year < lastYear && days >= newYearOf(year + 1)) ++year;
    return year;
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
    const int sinceNewYear = static_cast<int>(days - newYearOf(*year));  // [0, 384]
    const RecordMonths& months = monthsOfYear(*year);
    for (int place = 1; place <= months.count; ++place) {
        const RecordMonth& m = months.months[static_cast<std::size_t>(place - 1)];
        if (sinceNewYear < m.offset + m.length) return LunisolarDate{*year, place, m.number, m.leap, sinceNewYear - m.offset + 1, m.length};
    }
    return std::nullopt;  // not reached: the year's months cover its days
}

static_assert(firstDay == daysFromCivil(698, 2, 19) && lastDay == daysFromCivil(1873, 1, 28));
static_assert(lunisolarDays(703, 4, true, 1) == daysFromCivil(703, 5, 24), "閏4月 of 703");
static_assert(!lunisolarDays(701, 4, true, 1) && !lunisolarDays(701, 1, false, 30));
static_assert(lunisolarYearOf(daysFromCivil(1873, 1, 28)) == 1872 && !lunisolarYearOf(lastDay + 1));
static_assert(lunisolarDateOf(daysFromCivil(703, 6, 22))->leap && lunisolarDateOf(daysFromCivil(703, 6, 22))->day == 30);

}  // namespace nurukata::data
