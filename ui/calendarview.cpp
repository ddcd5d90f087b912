// The calendar view: the year day by day in Grid2, with the legend of stems and branches.

#include "data/etomei.h"
#include "model/disputes.h"
#include "model/era.h"
#include "model/sentences.h"
#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/texts.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

namespace {
constexpr int lastDayRow = 30;
constexpr int lastMonthColumn = 13;
constexpr int monthColumnTwips = 1000;
constexpr int calendarWidthPixels = 641;
constexpr int calendarLinesX = 155;  // the lines under the grid stand under the note's opening parenthesis
}  // namespace

void Form1::hyouji2() {
    etoitiran();
    Grid2->setProperty14(3);
    Grid2->setCols(lastMonthColumn + 1);
    Grid2->setRows(lastDayRow + 1);
    Grid2->setWidth(calendarWidthPixels);
    for (int c = 1; c <= lastMonthColumn; ++c) Grid2->setColWidth(c, monthColumnTwips);

    Grid2->setCol(0);
    for (int r = 1; r <= lastDayRow; ++r) {
        Grid2->setRow(r);
        Grid2->setText(dayCaption(r));
    }

    // Each day of the walk in its month's column; a month's first day also writes its caption,
    // a 29-day month leaves its row 30 blank. Beside its text a day may carry marks: the first
    // day of an era, a month the published tables give differently, a date never used.
    const model::EuropeanCalendar calendar = reckoning();
    const auto changes = model::eraChangesIn(model.nen);
    Grid2->clearMarks();
    model.dayWalk([&](const model::Day& day) {
        Grid2->setCol(day.column);
        if (day.day == 1) {
            Grid2->setRow(0);
            Grid2->setText(monthCaption(day.month, day.leap));
        }
        Grid2->setRow(day.day);
        const data::CivilDate date = shownDate(day.date, calendar);
        Grid2->setText(dayCell(etomeiText[static_cast<std::size_t>(day.cycle)], date.month, date.day));
        if (const unsigned marks = dayMarks(day, changes)) Grid2->setMarks(day.day, day.column, marks);
        if (day.day == day.length && day.length < lastDayRow) {
            Grid2->setRow(lastDayRow);
            Grid2->setText(blankCell);
        }
    });

    if (model.tsukisu < lastMonthColumn) {  // no leap month: the last column stays blank
        Grid2->setCol(lastMonthColumn);
        for (int r = 0; r <= lastDayRow; ++r) {
            Grid2->setRow(r);
            Grid2->setText(blankCell);
        }
    }
    printCalendarLines(changes, calendar);
}

unsigned Form1::dayMarks(const model::Day& day, const std::vector<model::EraChange>& changes) const {
    const long days = data::daysFromCivil(day.date.year, day.date.month, day.date.day);
    unsigned marks = 0;
    for (const model::EraChange& change : changes)
        if (change.days == days) marks |= cellmark::frame;
    if (model::isDisputedMonth(model.nen, day.month, day.leap)) marks |= cellmark::dotted;
    if (model::isUnusedLunisolarDay(days)) marks |= cellmark::greyed;
    return marks;
}

// Under the grid's note, a line for each change of era in the year (its Western date in the
// page's reckoning), for a month the published tables give differently, and for the end of the
// lunisolar calendar.
void Form1::printCalendarLines(const std::vector<model::EraChange>& changes, model::EuropeanCalendar calendar) {
    const auto line = [this](const QString& text) {
        surface->CurrentX = calendarLinesX;
        surface->print({text});
    };
    for (const model::EraChange& change : changes)
        line(qs(model::eraChangeLine(change, shownDate(data::civilFromDays(change.days), calendar))));
    for (const std::string& dispute : model::disputeLines(model.nen)) line(QStringLiteral("点線の枠の月: ") + qs(dispute));
    if (const auto unused = model::unusedDaysLine(model.nen)) line(QStringLiteral("灰色の日: ") + qs(*unused));
}

data::CivilDate Form1::shownDate(data::CivilDate gregorian, model::EuropeanCalendar calendar) {
    if (calendar == model::EuropeanCalendar::gregorian) return gregorian;
    return data::europeanFromDays(data::daysFromCivil(gregorian.year, gregorian.month, gregorian.day));
}

// The note under the grid: which calendar its Western months and days are.
QString Form1::calendarNote() const {
    switch (reckoning()) {
        case model::EuropeanCalendar::julian: return QStringLiteral("           ( 表内数字はユリウス暦の月日 )");
        case model::EuropeanCalendar::changes:
            return QStringLiteral("           ( 表内数字は1582年10月4日までユリウス暦、15日からグレゴリオ暦の月日 )");
        case model::EuropeanCalendar::gregorian: break;
    }
    return QStringLiteral("           ( 表内数字は現行西暦（グレゴリオ暦）の月日 )");
}

void Form1::etoitiran() {
    surface->newLine();
    surface->newLine();
    for (const data::Reading& stem : data::stems) surface->print({u"    ", stem.character, u"　", stem.reading});
    for (int i = 0; i < 3; ++i) surface->newLine();
    for (const data::Reading& branch : data::branches) surface->print({u"    ", branch.character, u"　", branch.reading});
    surface->CurrentX = 100;
    surface->CurrentY = 520;
    surface->print({calendarNote()});
}

}  // namespace nurukata::ui
