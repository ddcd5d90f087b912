#include "monthlist.h"

#include "model/disputes.h"
#include "model/yearmodel.h"

#include "places.h"
#include "reckoning.h"
#include "texts.h"
#include "textsurface.h"

namespace nurukata::ui {

namespace {
// The mark after a disputed month's row, and before its explanation under the list.
const QString disputedMark = QStringLiteral("*");
// The list stands left of the chronology, with a small gap.
constexpr int listWidth = pixelsFromTwips(grid1Place.left) - 2;
}  // namespace

void MonthList::hyouji(int year, model::EuropeanCalendar calendar) {
    constexpr int titleY = 50;
    constexpr int firstRowY = 75;
    constexpr int rowStep = 20;
    // With Julian dates asked for, the heading names the calendar, and the year of 1582 says
    // where it changes.
    page_.CurrentY = titleY;
    page_.print({calendar == model::EuropeanCalendar::julian    ? u"                朔日干支　大小　ユリウス暦"
                 : calendar == model::EuropeanCalendar::changes ? u"                朔日干支　大小　西暦（※）"
                                                                : u"                朔日干支　大小　グレゴリオ暦"});
    int rowY = firstRowY;
    for (const model::Month& m : model::monthsOf(year)) {
        const data::CivilDate first = shownDate(m.first, calendar);
        page_.CurrentY = rowY;
        page_.print({m.leap ? u"　閏" : u"　 　", pad(m.number), m.number, u"月　", cycleName(m.cycle), u"(", pad(m.cycle),
                     m.cycle, u")　", m.length, pad(first.year, 999), first.year, pad(first.month), first.month,
                     pad(first.day), first.day},
                    false);
        // A month whose first day published tables give differently is marked after its row.
        if (model::isDisputedMonth(year, m.number, m.leap)) {
            page_.print({disputedMark});
        } else {
            page_.newLine();
        }
        rowY += rowStep;
    }
    page_.CurrentY = rowY + rowStep / 2;
    if (calendar == model::EuropeanCalendar::changes) {
        page_.print({u"　※ 1582年10月4日まではユリウス暦、"});
        page_.print({u"　　 15日からはグレゴリオ暦"});
    }
    for (const std::string& dispute : model::disputeLines(year, calendar)) printWithin(listWidth, disputedMark + qs(dispute));
}

// Prints a text on as many lines as it needs to stay within `width` page pixels from the left
// edge, the later lines indented by two half-width spaces.
void MonthList::printWithin(int width, const QString& text) {
    for (const QString& line : page_.wrapped(text, width)) page_.print({line});
}

}  // namespace nurukata::ui
