#pragma once
// One day with all that the calendars say of it: its lunisolar date, its Western dates, its
// weekday and its Julian Day Number; and where the lunisolar calendar ends.

#include <optional>

#include "data/calendarsystems.h"
#include "data/rules.h"
#include "model/calendar.h"
#include "model/yearmodel.h"

namespace nurukata::model {

// One day, with all that the calendars say of it. After the lunisolar years (from 29 January 1873)
// a day has no lunisolar date: its year, month and day are the Gregorian ones, which Japan dated
// by, and its month is its column (isBeyondLunisolarYears tells such a day).
struct DayInfo {
    int year;                // the lunisolar year, named by the Gregorian year of its New Year
    int column;              // its month's place in the year, 1..13, the leap month counted
    int month;               // 1..12
    bool leap;               // in the leap month (閏)
    int day;                 // 1..30; 1..31 after the lunisolar years
    int monthLength;         // 29 or 30; 28..31 after the lunisolar years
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
// A day after the lunisolar years, 29 January 1873 .. 31 December 9999, with its Gregorian date
// in place of a lunisolar one; nothing for any other day.
std::optional<DayInfo> gregorianDayOf(long days);
// Every day that a date is read for: dayOf, and after the lunisolar years gregorianDayOf.
inline std::optional<DayInfo> dayOrGregorianDayOf(long days) { return days > data::lastDay ? gregorianDayOf(days) : dayOf(days); }
// The first day of a lunisolar year, or after 1872 of a Gregorian year; nothing outside 698..9999.
std::optional<DayInfo> firstDayOfYear(int year);

// The two tests for the end of the lunisolar calendar, inline: a conversion asks them of its day
// several times, and each is a comparison of day counts.
// True from 1 January 1873, when the Gregorian calendar had replaced the lunisolar one.
inline bool isAfterLunisolarCalendar(long days) { return days >= data::firstGregorianDay; }
// True for 明治5年12月3日 .. 30日 (1 .. 28 January 1873): lunisolar dates that were never used.
inline bool isUnusedLunisolarDay(long days) { return days >= data::firstGregorianDay && days <= data::lastDay; }
// True from 29 January 1873, after the last lunisolar year: days that only the Gregorian calendar
// dates, which the page does not show.
inline bool isBeyondLunisolarYears(long days) { return days > data::lastDay; }

// Which Western calendar Europe used during a lunisolar year: the Julian calendar up to
// 4 October 1582, the Gregorian from 15 October 1582; the year of 1582 has both. Before 698 the
// answer is the Julian calendar, after 1872 the Gregorian.
enum class EuropeanCalendar { julian, gregorian, changes };
EuropeanCalendar europeanCalendarOf(int year);

}  // namespace nurukata::model
