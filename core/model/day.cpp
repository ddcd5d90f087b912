/*
 * Turns a day count, or a place in a lunisolar year, into a full DayInfo. The lookups settle the
 * date's own fields first, and makeDay then derives the Julian date, weekday and Julian Day Number
 * from the day count alone. Input outside a lookup's range gives nothing.
 */
#include "model/day.h"

namespace nurukata::model {

namespace {

inline DayInfo makeDay(const Day& date, long days) {
    return {date.year, date.column, date.month, date.leap, date.day, date.length, date.cycle,
            days, date.date, data::julianFromDays(days), data::weekday(days), days + data::unixEpochJdn};
}

}  // namespace

std::optional<DayInfo> dayOf(long days) {
    const auto date = lunisolarDateOf(days);
    if (!date) return std::nullopt;
    return makeDay(*date, days);
}

std::optional<DayInfo> dayInColumn(int year, int column, int day) {
    if (!data::inRange(year)) return std::nullopt;
    const YearMonths& months = laidOutYear(year);
    if (column < 1 || column > months.count) return std::nullopt;
    const Month& m = months[column - 1];
    if (day < 1 || day > m.length) return std::nullopt;
    // Day 1 adds nothing to the month's offset from New Year. The cycle below steps the same way
    // from the month's first day: 59 on day 1 makes 61 on day 3, hence cycleNumber.
    const long days = months.newYear + m.offset + day - 1;
    return makeDay({year, column, m.number, m.leap, day, m.length, data::cycleNumber(m.cycle + day - 1), data::civilFromDays(days)}, days);
}

std::optional<DayInfo> gregorianDayOf(long days) {
    if (days <= data::lastDay || days > data::lastGregorianDay) return std::nullopt;
    const data::CivilDate date = data::civilFromDays(days);
    const int length = data::gregorianMonthLength(date.year, date.month);
    return makeDay({date.year, date.month, date.month, false, date.day, length, data::eto(date.year, date.month, date.day), date}, days);
}

std::optional<DayInfo> firstDayOfYear(int year) {
    // 1 January 1873 still lies within the lunisolar days, so 1873 gives 明治5年12月3日, with year 1872
    // and month 12.
    if (year > data::lastYear && year <= data::lastGregorianYear) return dayOrGregorianDayOf(data::daysFromCivil(year, 1, 1));
    return dayInColumn(year, 1, 1);
}

EuropeanCalendar europeanCalendarOf(int year) {
    if (year < data::firstYear) return EuropeanCalendar::julian;
    if (year > data::lastYear) return EuropeanCalendar::gregorian;
    const YearMonths& months = laidOutYear(year);
    if (months.lastDayOfYear() < data::gregorianReformDay) return EuropeanCalendar::julian;
    // The reform day itself counts as Gregorian, so a year beginning on it has no change within
    // it.
    return months.newYear >= data::gregorianReformDay ? EuropeanCalendar::gregorian : EuropeanCalendar::changes;
}

}  // namespace nurukata::model
