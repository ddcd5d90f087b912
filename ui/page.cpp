// The year page: the header line, then the month list or the calendar grid.

#include <QCheckBox>

#include "data/nengo.h"
#include "model/day.h"
#include "model/disputes.h"
#include "model/reigns.h"
#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/places.h"
#include "ui/texts.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

namespace {
// The mark after a disputed month's row of the month list, and before its explanation under it.
const QString disputedMark = QStringLiteral("*");
// The month list stands left of the chronology, which begins at 224 page pixels.
constexpr int monthListWidth = 222;
}  // namespace

void Form1::act() {
    surface->Cls();
    model.update();
    printnengo();
    for (int i = 0; i < 4; ++i) surface->newLine();
    if (currentView == View::chronology) {
        hyouji();
    } else {
        hyouji2();
    }
    fitPage();
}

model::EuropeanCalendar Form1::reckoning() const {
    return julianBox->isChecked() ? model::europeanCalendarOf(model.nen) : model::EuropeanCalendar::gregorian;
}

// The page reaches as far as its controls and the lines printed on it, with a small margin: a
// window smaller than that scrolls.
void Form1::fitPage() {
    constexpr int margin = 4;
    QRect page;
    for (const Place& place : {command1Place, command8Place, command7Place, grid2Place, grid1Place}) page |= place.page();
    page |= surface->textExtent();
    surface->setMinimumSize(zoom.pixels(page.right() + 1 + margin), zoom.pixels(page.bottom() + 1 + margin));
}

void Form1::printnengo() {
    surface->CurrentX = 10;
    surface->CurrentY = 5;
    if (model.nen < data::firstNamedYear) return;  // 朱鳥, which the page does not name
    const model::TableEntry era = model::tableEraOf(model.nen);
    surface->print({u"    ", model.nen, u"年　", era.name, era.year, u"年"}, false);
    if (data::inSplitPeriod(model.nen)) nenhoku();
    surface->print({u" ", data::builtinTables.etomei[static_cast<std::size_t>(model.neneto)], u"の年"});
}

void Form1::nenhoku() {
    const auto era = model::southernTableEraOf(model.nen);
    if (!era) return;
    surface->print({u"（北朝）　　", era->name, era->year, u"年（南朝）"}, false);
}

void Form1::hyouji() {
    constexpr int titleY = 50;
    constexpr int firstRowY = 75;
    constexpr int rowStep = 20;
    // With Julian dates asked for, the heading names the calendar, and the year of 1582 says
    // where it changes.
    const model::EuropeanCalendar calendar = reckoning();
    surface->CurrentY = titleY;
    surface->print({calendar == model::EuropeanCalendar::julian    ? u"                朔日干支　大小　ユリウス暦"
                    : calendar == model::EuropeanCalendar::changes ? u"                朔日干支　大小　西暦（※）"
                                                                   : u"                朔日干支　大小　グレゴリオ暦"});
    int rowY = firstRowY;
    model.monthWalk([&](const model::Month& m) {
        const data::CivilDate first = shownDate(m.first, calendar);
        surface->CurrentY = rowY;
        surface->print({m.leap ? u"　閏" : u"　 　", pad(m.number), m.number, u"月　",
                        data::builtinTables.etomei[static_cast<std::size_t>(m.cycle)], u"(", pad(m.cycle), m.cycle, u")　",
                        m.length, pad(first.year, 999), first.year, pad(first.month), first.month, pad(first.day), first.day},
                       false);
        // A month whose first day published tables give differently is marked after its row.
        if (model::isDisputedMonth(model.nen, m.number, m.leap)) {
            surface->print({disputedMark});
        } else {
            surface->newLine();
        }
        rowY += rowStep;
    });
    surface->CurrentY = rowY + rowStep / 2;
    if (calendar == model::EuropeanCalendar::changes) {
        surface->print({u"　※ 1582年10月4日まではユリウス暦、"});
        surface->print({u"　　 15日からはグレゴリオ暦"});
    }
    for (const std::string& dispute : model::disputeLines(model.nen)) printWithin(monthListWidth, disputedMark + qs(dispute));
}

// Prints a text on as many lines as it needs to stay within `width` page pixels from the left
// edge, the later lines indented by two half-width spaces.
void Form1::printWithin(int width, const QString& text) {
    for (const QString& line : surface->wrapped(text, width)) surface->print({line});
}

}  // namespace nurukata::ui
