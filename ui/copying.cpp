// Copying what the page says, and the grids' right-click menus: a day's conversion from the
// calendar, a year's line from the chronology, and the way back to the current year's row.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "model/sentences.h"
#include "ui/chronology.h"
#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/texts.h"

namespace nurukata::ui {

void Form1::createGridMenus() {
    // The menus themselves are made when first opened.
    connect(Grid2, &Grid::contextMenu, this, &Form1::showCalendarMenu);
    connect(Grid1, &Grid::contextMenu, this, &Form1::showChronologyMenu);
}

void Form1::copyConversion() {
    if (!conversion.isEmpty()) QGuiApplication::clipboard()->setText(conversion);
}

// The calendar's menu, about the cell (row, col). Each entry is added here once, acts on
// menuCell, which holds the cell the menu was opened on, and is enabled or not for it below.
void Form1::showCalendarMenu(int row, int col, QPoint at) {
    if (calendarMenu == nullptr) {
        calendarMenu = new QMenu(this);
        calendarMenu->setObjectName(QStringLiteral("calendarMenu"));
        copyDayAction = calendarMenu->addAction(QStringLiteral("この日の換算をコピー"), this, [this] {
            if (const auto day = model::dayInColumn(model.nen, menuCell.second, menuCell.first))
                QGuiApplication::clipboard()->setText(qs(model::describe(*day)));
        });
        copyDayAction->setObjectName(QStringLiteral("copyDay"));
        calendarMenu->addAction(QStringLiteral("この年を CSV で保存…"), this, &Form1::saveYearAs)->setObjectName(QStringLiteral("exportYear"));
    }
    menuCell = {row, col};
    copyDayAction->setEnabled(row >= 1 && col >= 1 && model::dayInColumn(model.nen, col, row).has_value());
    calendarMenu->popup(at);
}

void Form1::showChronologyMenu(int row, int col, QPoint at) {
    if (chronologyMenu == nullptr) {
        chronologyMenu = new QMenu(this);
        chronologyMenu->setObjectName(QStringLiteral("chronologyMenu"));
        copyYearAction = chronologyMenu->addAction(QStringLiteral("この年をコピー"), this,
                                                   [this] { QGuiApplication::clipboard()->setText(yearLine(menuCell.first)); });
        copyYearAction->setObjectName(QStringLiteral("copyYear"));
        chronologyMenu->addAction(currentYearAction);
    }
    menuCell = {row, col};
    copyYearAction->setEnabled(row >= 1 && row < Grid1->Rows());
    chronologyMenu->popup(at);
}

// A year's row as the chronology shows it, its cells apart by tabs, then the year's first and
// last day.
QString Form1::yearLine(int row) const {
    QStringList cells;
    for (int c = 0; c < Grid1->Cols(); ++c) cells << Grid1->cell(row, c).trimmed();
    while (!cells.isEmpty() && cells.back().isEmpty()) cells.removeLast();
    cells << qs(model::describeYear(yearOfRow(row)));
    return cells.join(u'\t');
}

void Form1::showCurrentYearRow() {
    if (currentView != View::chronology) mnunenhyou_Click();
    Grid1->selectRow(rowOfYear(model.nen));
    pageTakesKeys();
}

}  // namespace nurukata::ui
