#pragma once
// The day that every era start falls on (data/erastarts.h), found in the years that the walk
// lays out, and the proof that the start list fits them.

#include <array>
#include <optional>

#include "data/erastarts.h"
#include "model/calendar.h"

namespace nurukata::model {

// Returns: the first day of a start, from its lunisolar date (nothing when the month table has no
// such day).
constexpr std::optional<long> startDay(const data::EraStart& s) { return lunisolarDays(s.lunarYear, s.month, s.leap, s.day); }

// eraStartDays[i]: the first day of data::eraStarts[i], in days from 1970-01-01.
inline constexpr auto eraStartDays = [] {
    std::array<long, data::eraStarts.size()> days{};
    for (std::size_t i = 0; i < data::eraStarts.size(); ++i) {
        // The reign of 文武天皇 began in 697, before the first year record: its day is the one the
        // list gives.
        const data::EraStart& s = data::eraStarts[i];
        days[i] = s.lunarYear < data::firstYear ? data::daysFromCivil(s.gregorian.year, s.gregorian.month, s.gregorian.day)
                                                : startDay(s).value_or(0);
    }
    return days;
}();

// Every start after the first is a day that the month table has, on the Gregorian date the list
// gives; the starts follow one another in time.
constexpr bool startsFitTheMonthTable() {
    for (std::size_t i = 1; i < data::eraStarts.size(); ++i) {
        const data::EraStart& s = data::eraStarts[i];
        if (!startDay(s)) return false;
        if (eraStartDays[i] != data::daysFromCivil(s.gregorian.year, s.gregorian.month, s.gregorian.day)) return false;
        if (eraStartDays[i] < eraStartDays[i - 1]) return false;
    }
    return true;
}
static_assert(startsFitTheMonthTable());

}  // namespace nurukata::model
