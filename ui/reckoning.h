#pragma once
// The Western calendar in which the page gives its months and days: Gregorian, or as Europe
// reckoned them in the year shown (Julian, and in 1582 both, on either side of the change).

#include "data/rules.h"
#include "model/day.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"

namespace nurukata::ui {

// A Gregorian date as the page shows it in a reckoning.
inline data::CivilDate shownDate(data::CivilDate gregorian, model::EuropeanCalendar calendar) {
    if (calendar == model::EuropeanCalendar::gregorian) return gregorian;
    return data::europeanFromDays(data::daysFromCivil(gregorian.year, gregorian.month, gregorian.day));
}

}  // namespace nurukata::ui
