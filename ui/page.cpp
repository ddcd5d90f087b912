// The year page: the header line, then the month list or the calendar grid.

#include "model/reigns.h"
#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/texts.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

void Form1::act() {
    surface->Cls();
    model.update();
    printnengo();
    for (int i = 0; i < 4; ++i) surface->newLine();
    if (Grid1->Visible()) {
        hyouji();
    } else {
        hyouji2();
    }
}

void Form1::printnengo() {
    surface->CurrentX = 10;
    surface->CurrentY = 5;
    if (model.nen <= 700) return;  // 698..700 fall in 朱鳥, which the page does not name
    const model::Reign era = model::eraOf(model.nen, tables);
    surface->print({u"    ", model.nen, u"年　", era.name, era.year, u"年"}, false);
    if (data::inSplitPeriod(model.nen)) nenhoku();
    surface->print({u" ", tables.etomei[static_cast<std::size_t>(model.neneto)], u"の年"});
}

void Form1::nenhoku() {
    const auto era = model::southernEraOf(model.nen, tables);
    if (!era) return;
    surface->print({u"（北朝）　　", era->name, era->year, u"年（南朝）"}, false);
}

void Form1::hyouji() {
    constexpr int titleY = 50;
    constexpr int firstRowY = 75;
    constexpr int rowStep = 20;
    surface->CurrentY = titleY;
    surface->print({u"                朔日干支　大小　グレゴリオ暦"});
    int rowY = firstRowY;
    model.monthWalk([&](const model::Month& m) {
        surface->CurrentY = rowY;
        surface->print({m.leap ? u"　閏" : u"　 　", pad(m.number), m.number, u"月　",
                        tables.etomei[static_cast<std::size_t>(m.cycle)], u"(", pad(m.cycle), m.cycle, u")　",
                        m.length, pad(m.first.year, 999), m.first.year, pad(m.first.month), m.first.month,
                        pad(m.first.day), m.first.day});
        rowY += rowStep;
    });
}

}  // namespace nurukata::ui
