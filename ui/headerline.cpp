/*
 * Builds a year's header line in up to three prints, in order: year and era, the southern court's
 * era, the cycle name.
 */
#include "headerline.h"

#include "data/kijun.h"
#include "data/nengo.h"
#include "data/rules.h"
#include "model/reigns.h"

#include "texts.h"
#include "textsurface.h"

namespace nurukata::ui {

void HeaderLine::printnengo(int year) {
    page_.CurrentX = 10;
    page_.CurrentY = 5;
    if (year < data::firstNamedYear) return;
    const model::TableEntry era = model::tableEraOf(year);
    page_.print({u"    ", year, u"年　", era.name, era.year, u"年"}, false);
    if (data::inSplitPeriod(year)) nenhoku(year);
    page_.print({u" ", cycleName(data::nenEto(year)), u"の年"});
}

// Without a southern era for the year it adds nothing, and the cycle name follows directly.
void HeaderLine::nenhoku(int year) {
    const auto era = model::southernTableEraOf(year);
    if (!era) return;
    page_.print({u"（北朝）　　", era->name, era->year, u"年（南朝）"}, false);
}

}  // namespace nurukata::ui
