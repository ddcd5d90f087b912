// The year page: the header line, then the month list or the calendar grid. Each procedure hands
// its part to the view that draws it, with the year and the reckoning.

#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include "calendarview.h"
#include "chronology.h"
#include "finder.h"
#include "form1.h"
#include "headerline.h"
#include "monthlist.h"
#include "places.h"
#include "statusline.h"
#include "texts.h"
#include "textsurface.h"

namespace nurukata::ui {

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
    repaintBarsBesideScrolledPage();
}

void Form1::printnengo() { headerLine->printnengo(model.nen); }
void Form1::hyouji() { monthList->hyouji(model.nen, reckoning()); }
void Form1::hyouji2() { calendarView->hyouji2(model.nen, reckoning(), finder->listsSolarTerms()); }

void Form1::ichiran() {
    setWindowState(windowState() | Qt::WindowMaximized);
    chronologyView->ichiran([this] { showWaitLine(QStringLiteral("      もう暫くお待ちください。")); });
}

model::EuropeanCalendar Form1::reckoning() const { return finder->reckoningOf(model.nen); }

// The page reaches as far as its controls and the lines printed on it, with a small margin: a
// window smaller than that scrolls.
void Form1::fitPage() {
    constexpr int margin = 4;
    QRect page;
    for (const Place& place : {command1Place, command8Place, command7Place, grid2Place, grid1Place}) page |= place.page();
    page |= surface->textExtent();
    surface->setMinimumSize(zoom.pixels(page.right() + 1 + margin), zoom.pixels(page.bottom() + 1 + margin));
}

// On X11 with the shared-memory backing store (Qt 6.4), a page drawn again while it is scrolled
// leaves the part of the grid scrolled out of view drawn over the foot of the menu bar, until the
// menu bar is painted again (as the pointer passing over it does); without shared memory it does
// not. The bars beside the page are painted with it, which costs little and only then.
void Form1::repaintBarsBesideScrolledPage() {
    if (pageArea->verticalScrollBar()->value() == 0 && pageArea->horizontalScrollBar()->value() == 0) return;
    menuBar()->update();
    if (statusBar()->isVisible()) statusBar()->update();
}

PageToPrint Form1::pageToPrint() const {
    const bool chronology = currentView == View::chronology;
    PrintedGrid grid = chronology ? chronologyView->printedGrid(model.nen) : calendarView->printedGrid();
    // The frame marks the day that the printed conversion names.
    if (statusLine->conversion().isEmpty()) grid.framed.reset();
    const QString title = printTitle(model.nen, model::japaneseYearText(model.nen));
    return {grid, surface, statusLine->conversion(), title, printCaption(title, chronology), printFileName(model.nen)};
}

}  // namespace nurukata::ui
