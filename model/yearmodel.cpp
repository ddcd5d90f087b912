/*
 * Decodes a year's packed record into the state from which the walks derive months and days. Set
 * nen, run update(), then walk; each walk calls walkStart() itself.
 */
#include "model/yearmodel.h"

#include <algorithm>

namespace nurukata::model {

void YearModel::update() {
    // The clamp comes first because nenidx indexes the table unchecked: 1900 becomes 1872, index
    // 1175.
    nen = std::clamp(nen, data::firstYear, data::lastYear);
    nenidx = nen - data::kijun;
    neneto = data::nenEto(nen);
    const data::Record r = data::decode(tables->nendata[static_cast<std::size_t>(nenidx)]);
    daishou = r.daishou;
    ganjitsu = r.ganjitsu;
    uruu = data::uruuOf(r);
    // One February length serves the whole walk: every year ends before 23 February of the next.
    tsukinissu[2] = data::isGregorianLeap(nen) ? 29 : 28;
}

// Resets the running date, month and mask, so a model can be walked again without another
// update().
void YearModel::walkStart() {
    gnen = nen;
    gtsuki = data::newYearMonth(record());
    gnichi = data::newYearDay(record());
    monthCounter = 1;
    monthMask = data::firstMonthMask;
}

std::vector<Month> monthsOf(int year, const data::Tables& tables) {
    YearModel model(tables);
    model.nen = year;
    model.update();
    std::vector<Month> months;
    months.reserve(13);
    model.monthWalk([&](const Month& m) { months.push_back(m); });
    return months;
}

std::vector<Day> daysOf(int year, const data::Tables& tables) {
    YearModel model(tables);
    model.nen = year;
    model.update();
    std::vector<Day> days;
    // Eight months of 30 days and five of 29 make 385.
    days.reserve(385);
    model.dayWalk([&](const Day& d) { days.push_back(d); });
    return days;
}

}  // namespace nurukata::model
