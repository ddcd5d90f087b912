#pragma once
// The day that every era start falls on (data/erastarts.h), found in the years that the walk
// lays out, and the proof that the start list fits them.

#include <array>
#include <optional>

#include "data/calendarsystems.h"
#include "data/erastarts.h"
#include "model/calendar.h"

namespace nurukata::model {

// Returns: the first day of a start, from its lunisolar date (nothing when the month table has no
// such day).
constexpr std::optional<long> startDay(const data::EraStart& s) { return lunisolarDays(s.lunarYear, s.month, s.leap, s.day); }

// True for a start that the month table does not hold: before its first year, or from 大正, whose
// dates are Gregorian.
constexpr bool outsideMonthTable(const data::EraStart& s) { return s.lunarYear < data::firstYear || s.lunarYear > data::lastYear; }

constexpr long gregorianDays(data::CivilDate d) { return data::daysFromCivil(d.year, d.month, d.day); }

// eraStartDays[i]: the first day of data::eraStarts[i], in days from 1970-01-01.
inline constexpr auto eraStartDays = [] {
    std::array<long, data::eraStarts.size()> days{};
    for (std::size_t i = 0; i < data::eraStarts.size(); ++i) {
        // A start outside the month table falls on the day its Gregorian date names.
        const data::EraStart& s = data::eraStarts[i];
        days[i] = outsideMonthTable(s) ? gregorianDays(s.gregorian) : startDay(s).value_or(0);
    }
    return days;
}();

// A start outside the month table is a day of the Gregorian calendar; before the reform its
// Julian date is the same day, from 1873 its own date is the Gregorian one.
constexpr bool isGregorianDayOfItsOwn(const data::EraStart& s) {
    const data::CivilDate g = s.gregorian;
    if (g.month < 1 || g.month > 12 || g.day < 1 || g.day > data::gregorianMonthLength(g.year, g.month)) return false;
    if (s.lunarYear > data::lastYear) return s.lunarYear == g.year && s.month == g.month && s.day == g.day && !s.leap && s.julian.year == 0;
    return data::daysFromJulian(s.julian.year, s.julian.month, s.julian.day) == gregorianDays(g);
}

// Every start that the month table holds is a day of it, on the Gregorian date the list gives;
// every other is a Gregorian day of its own; the starts follow one another in time.
constexpr bool startsFitTheMonthTable() {
    for (std::size_t i = 0; i < data::eraStarts.size(); ++i) {
        const data::EraStart& s = data::eraStarts[i];
        if (outsideMonthTable(s) ? !isGregorianDayOfItsOwn(s) : !startDay(s)) return false;
        if (eraStartDays[i] != gregorianDays(s.gregorian)) return false;
        if (i > 0 && eraStartDays[i] < eraStartDays[i - 1]) return false;
    }
    return true;
}
static_assert(startsFitTheMonthTable());

// The other lists' starts: each a day of the month table on the Gregorian date given, before the
// start of its era in eraStarts, in the same line and lunisolar year.
constexpr bool otherStartsFitTheMonthTable() {
    for (const data::OtherEraStart& other : data::otherEraStarts) {
        const auto day = lunisolarDays(other.lunarYear, other.month, other.leap, other.day);
        if (!day || *day != gregorianDays(other.gregorian)) return false;
        bool before = false;
        for (std::size_t i = 0; i < data::eraStarts.size(); ++i) {
            const data::EraStart& s = data::eraStarts[i];
            before |= s.line == other.line && s.name == other.name && s.lunarYear == other.lunarYear && eraStartDays[i] > *day;
        }
        if (!before) return false;
    }
    return true;
}
static_assert(otherStartsFitTheMonthTable());

// The eras after the lunisolar calendar begin within the years that dates are read for.
static_assert(eraStartDays.back() > data::lastDay && eraStartDays.back() <= data::lastGregorianDay);

}  // namespace nurukata::model
