#pragma once
// The calendar as the year model's walk lays it out, once, at compile time: every year's New Year
// and months, the day of a lunisolar date and the lunisolar date of a day. Every conversion reads
// these laid-out years; the page walks its year afresh with the same walk. Every day is counted from
// 1970-01-01.

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "data/calendar.h"
#include "data/calendarsystems.h"
#include "model/yearmodel.h"

namespace nurukata::model {

// The months of one lunisolar year in their order (1, 2, ..., L, the leap month, L + 1, ..., 12),
// 12 or 13, as the month walk gives them, and the day its New Year falls on.
struct YearMonths {
    long newYear = 0;  // New Year's day, in days from 1970-01-01
    std::array<Month, 13> months{};
    int count = 0;
    constexpr const Month* begin() const { return months.data(); }
    constexpr const Month* end() const { return months.data() + count; }
    constexpr const Month& operator[](int place) const { return months[static_cast<std::size_t>(place)]; }
    // The days of the year, the leap month included.
    constexpr int length() const { return (*this)[count - 1].offset + (*this)[count - 1].length; }
    // The year's last day, in days from 1970-01-01.
    constexpr long lastDayOfYear() const { return newYear + length() - 1; }
    // The place (0-based) of the month with this number, or -1 for none.
    constexpr int find(int number, bool leap) const {
        for (int i = 0; i < count; ++i)
            if ((*this)[i].number == number && (*this)[i].leap == leap) return i;
        return -1;
    }
};

// Returns: a year laid out by the month walk. Preconditions: data::inRange(year).
constexpr YearMonths layOut(int year) {
    YearModel model;
    model.nen = year;
    model.update();
    YearMonths laidOut;
    model.monthWalk([&](const Month& m) { laidOut.months[static_cast<std::size_t>(laidOut.count++)] = m; });
    const data::CivilDate first = laidOut.months[0].first;
    laidOut.newYear = data::daysFromCivil(first.year, first.month, first.day);
    return laidOut;
}

// The years are laid out in parts of this many, each part a constant of its own: clang bounds the
// steps of one constant's evaluation, and walking every year in one took more.
inline constexpr std::size_t yearsInPart = 200;
inline constexpr std::size_t layOutParts = (data::yearCount + yearsInPart - 1) / yearsInPart;

// laidOutPart<p>[i]: the year firstYear + p * yearsInPart + i, as far as lastYear.
template <std::size_t Part>
inline constexpr auto laidOutPart = [] {
    std::array<YearMonths, yearsInPart> part{};
    for (std::size_t i = 0; i < yearsInPart && Part * yearsInPart + i < data::yearCount; ++i)
        part[i] = layOut(data::firstYear + static_cast<int>(Part * yearsInPart + i));
    return part;
}();

template <std::size_t... Parts>
constexpr auto joinedParts(std::index_sequence<Parts...>) {
    std::array<YearMonths, data::yearCount + 1> years{};
    const auto copy = [&](const auto& part, std::size_t p) {
        for (std::size_t i = 0; i < yearsInPart && p * yearsInPart + i < data::yearCount; ++i) years[1 + p * yearsInPart + i] = part[i];
    };
    (copy(laidOutPart<Parts>, Parts), ...);
    return years;
}

// laidOutYears[i]: the year i + kijun, for i in 1..1175, by the month walk. A Japanese date looks
// its month up on every line of the converter, so the walk is done once, at compile time, and not
// for each date.
inline constexpr auto laidOutYears = joinedParts(std::make_index_sequence<layOutParts>());

// Preconditions: data::inRange(year).
constexpr const YearMonths& laidOutYear(int year) { return laidOutYears[static_cast<std::size_t>(year - data::kijun)]; }
constexpr long newYearOf(int year) { return laidOutYear(year).newYear; }

// The first and last day of a year as the documents reckon it.
struct YearDays {
    long first;
    long last;
};
// Returns: the days of the lunisolar year `year` of the table, or after it (from 1873) of the
// Gregorian year; nothing before 698 or after 9999. The reader reads eras to 令和, so a year it
// gives may lie past the table.
constexpr std::optional<YearDays> reckonedYear(int year) {
    if (data::inRange(year)) return YearDays{newYearOf(year), laidOutYear(year).lastDayOfYear()};
    if (year > data::lastYear && year <= data::lastGregorianYear)
        return YearDays{data::daysFromCivil(year, 1, 1), data::daysFromCivil(year, 12, 31)};
    return std::nullopt;
}

// Returns: the day of day `day` of the month (number, leap) of the lunisolar year, or nothing
// when the year, the month or the day does not exist.
constexpr std::optional<long> lunisolarDays(int year, int month, bool leap, int day) {
    if (!data::inRange(year)) return std::nullopt;
    const YearMonths& months = laidOutYear(year);
    const int at = months.find(month, leap);
    if (at < 0) return std::nullopt;
    const Month& m = months[at];
    if (day < 1 || day > m.length) return std::nullopt;
    return months.newYear + m.offset + day - 1;
}

// Returns: the lunisolar year that a day belongs to, or nothing outside firstDay..lastDay.
constexpr std::optional<int> lunisolarYearOf(long days) {
    if (days < data::firstDay || days > data::lastDay) return std::nullopt;
    // New Years keep within a month of the same Gregorian day, so counting whole Gregorian years
    // (of 365.2425 days) from New Year 698 gives the day's year or one of its neighbours.
    int year = data::firstYear + static_cast<int>((days - data::firstDay) * 400 / 146097);
    if (year > data::lastYear || days < newYearOf(year)) --year;
    else if (year < data::lastYear && days >= newYearOf(year + 1)) ++year;
    return year;
}

// Returns: the lunisolar date of a day, with its cycle number and Gregorian date, or nothing
// outside firstDay..lastDay.
constexpr std::optional<Day> lunisolarDateOf(long days) {
    const auto year = lunisolarYearOf(days);
    if (!year) return std::nullopt;
    const YearMonths& months = laidOutYear(*year);
    const int sinceNewYear = static_cast<int>(days - months.newYear);  // [0, 384]
    for (int place = 0; place < months.count; ++place) {
        const Month& m = months[place];
        if (sinceNewYear >= m.offset + m.length) continue;
        const int day = sinceNewYear - m.offset + 1;
        return Day{*year, place + 1, m.number, m.leap, day, m.length, data::cycleNumber(m.cycle + day - 1), data::civilFromDays(days)};
    }
    return std::nullopt;  // not reached: the year's months cover its days
}

// The walk's years meet end to end, and span the calendar that the first and last records give.
constexpr bool yearsFollowOn() {
    for (int year = data::firstYear; year < data::lastYear; ++year)
        if (newYearOf(year) + laidOutYear(year).length() != newYearOf(year + 1)) return false;
    return newYearOf(data::firstYear) == data::firstDay &&
           laidOutYear(data::lastYear).lastDayOfYear() == data::lastDay;
}
static_assert(yearsFollowOn());
static_assert(lunisolarDays(703, 4, true, 1) == data::daysFromCivil(703, 5, 24), "閏4月 of 703");
static_assert(!lunisolarDays(701, 4, true, 1) && !lunisolarDays(701, 1, false, 30));
static_assert(lunisolarYearOf(data::daysFromCivil(1873, 1, 28)) == 1872 && !lunisolarYearOf(data::lastDay + 1));
static_assert(lunisolarDateOf(data::daysFromCivil(703, 6, 22))->leap && lunisolarDateOf(data::daysFromCivil(703, 6, 22))->day == 30);

}  // namespace nurukata::model
