#pragma once
// The one place where the solar terms and the day notes reach the calendar: a day's lunisolar
// date, a year's months and New Year, the day count, and how a lunisolar date is written.
// Everything else in those modules asks here, so that a change in how the calendar is stored is
// a change of this file alone.

#include <optional>
#include <string>

#include "data/calendar.h"
#include "data/calendarsystems.h"
#include "data/kijun.h"
#include "data/rules.h"
#include "model/calendar.h"
#include "model/day.h"
#include "model/texts.h"

namespace nurukata::model::notescalendar {

inline constexpr int firstYear = data::firstYear;
inline constexpr int lastYear = data::lastYear;
// The notes are those the lunisolar calendars printed: from the calendar's first day up to
// 明治5年12月2日 (31 December 1872, data::lastLunisolarDay).
inline constexpr long firstDay = data::firstDay;

inline constexpr long unixEpochJdn = data::unixEpochJdn;
constexpr long jdnOf(long days) { return days + unixEpochJdn; }
constexpr long daysOfJdn(long jdn) { return jdn - unixEpochJdn; }
constexpr data::CivilDate gregorianOf(long days) { return data::civilFromDays(days); }

// Returns: the day's place in the sexagenary cycle, 0 = 甲子 .. 59 = 癸亥.
constexpr int cycleIndexOf(long days) { return static_cast<int>(((days + 17) % 60 + 60) % 60); }
static_assert(cycleIndexOf(0) + 1 == data::eto(1970, 1, 1) && cycleIndexOf(data::daysFromCivil(698, 2, 19)) + 1 == data::eto(698, 2, 19));

struct LunarDate {
    int year;   // the lunisolar year
    int month;  // 1..12
    bool leap;
    int day;    // 1..30
};

// Returns: the lunisolar year of a day, or nothing outside firstDay..data::lastLunisolarDay.
constexpr std::optional<int> lunarYearOf(long days) {
    if (days > data::lastLunisolarDay) return std::nullopt;
    return model::lunisolarYearOf(days);
}

// Returns: the lunisolar date of a day, or nothing outside firstDay..data::lastLunisolarDay. The converter
// asks it on every line: it looks up the month alone, not the rest of model::lunisolarDateOf.
constexpr std::optional<LunarDate> lunarDateOf(long days) {
    const auto year = lunarYearOf(days);
    if (!year) return std::nullopt;
    const YearMonths& months = laidOutYear(*year);
    const int sinceNewYear = static_cast<int>(days - months.newYear);  // [0, 384]
    // The months that begin on or before the day, counted rather than searched: the end of a
    // search is a branch mispredicted on nearly every call.
    int place = 0;
    for (int i = 1; i < static_cast<int>(months.months.size()); ++i) place += (i < months.count) & (months[i].offset <= sinceNewYear);
    const Month& m = months[place];
    return LunarDate{*year, m.number, m.leap, sinceNewYear - m.offset + 1};
}
// The same, taken from a day already looked up, which holds its lunisolar date: the converter
// has one for every line.
constexpr std::optional<LunarDate> lunarDateOf(const DayInfo& day) {
    if (day.days < firstDay || day.days > data::lastLunisolarDay) return std::nullopt;
    return LunarDate{day.year, day.month, day.leap, day.day};
}
static_assert(lunarDateOf(data::daysFromCivil(703, 6, 22))->leap && lunarDateOf(data::daysFromCivil(703, 6, 22))->day == 30);
static_assert(lunarDateOf(data::daysFromCivil(1872, 12, 31))->day == 2 && !lunarDateOf(data::daysFromCivil(1873, 1, 1)));

// Preconditions: firstYear <= year <= lastYear.
constexpr long newYearOf(int year) { return model::newYearOf(year); }

// A month of a year: its number, whether it is the leap month, its first day and its length.
struct LunarMonth {
    int number;
    bool leap;
    long first;
    int length;
};

// Calls visit(const LunarMonth&) for each month of a year, in order. Preconditions: year in range.
template <class Visit>
constexpr void forEachMonth(int year, Visit&& visit) {
    const long newYear = newYearOf(year);
    for (const Month& m : laidOutYear(year)) visit(LunarMonth{m.number, m.leap, newYear + m.offset, m.length});
}

// "11月1日", "閏4月2日", as the conversions write a lunisolar month and day.
inline std::string monthDayText(int month, bool leap, int day) { return model::monthDayText(month, leap, day); }

}  // namespace nurukata::model::notescalendar
