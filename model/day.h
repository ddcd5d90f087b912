#pragma once
// One day with all that the calendars say of it: its lunisolar date, its Western dates, its
// weekday and its Julian Day Number; and where the lunisolar calendar ends.

#include <optional>

#include "data/calendarsystems.h"
#include "data/rules.h"
#include "model/calendar.h"
#include "model/yearmodel.h"

namespace nurukata::model {

// One day, with all that the calendars say of it.
struct DayInfo {
    int year;                // the lunisolar year, named by the Gregorian year of its New Year
    int column;              // its month's place in the year, 1..13, the leap month counted
    int month;               // 1..12
    bool leap;               // in the leap month (閏)
    int day;                 // 1..30
    int monthLength;         // 29 or 30
    int cycle;               // the day's cycle number, 1..60
    long days;               // days from 1970-01-01
    data::CivilDate gregorian;
    data::CivilDate julian;
    int weekday;             // 0 = Sunday
    long jdn;                // Julian Day Number
    // The day as the laid-out years name it (model::lunisolarDateOf).
    Day lunisolar() const { return {year, column, month, leap, day, monthLength, cycle, gregorian}; }
};

// The day that lies `days` days after 1970-01-01, or nothing outside New Year 698 .. the last
// day of the lunar year 1872 (28 January 1873).
std::optional<DayInfo> dayOf(long days);
// Day `day` of the month in `column` of a lunisolar year, or nothing when there is no such day.
std::optional<DayInfo> dayInColumn(int year, int column, int day);

// The two tests for the end of the lunisolar calendar, inline: a conversion asks them of its day
// several times, and a call cost more than the test.
// True from 1 January 1873, when the Gregorian calendar had replaced the lunisolar one.
inline bool isAfterLunisolarCalendar(long days) { return days >= data::firstGregorianDay; }
// True for 明治5年12月3日 .. 30日 (1 .. 28 January 1873): lunisolar dates that were never used.
inline bool isUnusedLunisolarDay(long days) { return days >= data::firstGregorianDay && days <= data::lastDay; }

// Which Western calendar Europe used during a lunisolar year: the Julian calendar up to
// 4 October 1582, the Gregorian from 15 October 1582; the year of 1582 has both. Before 698 the
// answer is the Julian calendar, after 1872 the Gregorian.
enum class EuropeanCalendar { julian, gregorian, changes };
EuropeanCalendar europeanCalendarOf(int year);

}  // namespace nurukata::model
