#pragma once
// The span of the built-in calendar: the years it has, and its first and last day, found from the
// first and last year records by their decoding rules. The days between are laid out by the year
// model's walk (model/calendar.h). Every day is counted from 1970-01-01.

#include "kijun.h"
#include "nendata.h"
#include "rules.h"

namespace nurukata::data {

constexpr bool inRange(int year) { return year >= firstYear && year <= lastYear; }

// The first and the last day of the calendar: New Year 698 and the last day of the lunar year
// 1872 (28 January 1873).
inline constexpr long firstDay = newYearDays(firstYear, decode(builtinRecords[1]));
inline constexpr long lastDay = newYearDays(lastYear, decode(builtinRecords[yearCount])) + yearLength(decode(builtinRecords[yearCount])) - 1;

static_assert(firstDay == daysFromCivil(698, 2, 19) && lastDay == daysFromCivil(1873, 1, 28));

}  // namespace nurukata::data
