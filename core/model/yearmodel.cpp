/*
 * Collects a year's walk into a vector, running update() first because the walks read the record
 * it decodes.
 */
#include "model/yearmodel.h"

namespace nurukata::model {

std::vector<Month> monthsOf(int year) {
    YearModel model;
    model.nen = year;
    model.update();
    std::vector<Month> months;
    months.reserve(13);
    model.monthWalk([&](const Month& m) { months.push_back(m); });
    return months;
}

std::vector<Day> daysOf(int year) {
    YearModel model;
    model.nen = year;
    model.update();
    std::vector<Day> days;
    // No year is longer than 385 days, leap month included.
    days.reserve(385);
    model.dayWalk([&](const Day& d) { days.push_back(d); });
    return days;
}

}  // namespace nurukata::model
