#pragma once
// The calendar view: the year day by day in Grid2, a column for each month and a row for each
// day, with the legend of stems and branches left of it and, under it, the note that names the
// reckoning of its Western dates and a line for each day it marks.

#include <QString>

#include <vector>

#include "model/day.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "ui/printout.h"
#include "ui/zoom.h"

namespace nurukata::ui {

class Grid;
class TextSurface;

class CalendarView {
public:
    // Makes the grid, hidden, where it stands on the page.
    CalendarView(TextSurface& page, Zoom zoom);

    // Grid2, which this view writes; the window shows or hides it.
    Grid& grid() const { return *grid_; }

    // hyouji2: draws a year (698..1872) with its Western dates in the reckoning: the legend from
    // the print position on, every cell of the grid, the note and the lines under it.
    void hyouji2(int year, model::EuropeanCalendar calendar);

    // The full conversion of the day in a cell (row = day, col = column) of the year drawn last;
    // empty for a caption, a blank cell or before any year is drawn.
    QString conversionAt(int row, int col) const;
    // Selects the cell of a day and scrolls it into view.
    void selectDay(int day, int column);

    // The whole grid, for the printout.
    PrintedGrid printedGrid() const;

private:
    void etoitiran(model::EuropeanCalendar calendar);  // the legend, and the note under the grid
    void setUpGrid();
    void writeDays(const std::vector<model::EraChange>& changes, model::EuropeanCalendar calendar);

    TextSurface& page_;
    Grid* grid_;     // owned by the page, as its child
    int year_ = 0;   // the year drawn last; 0 before the first
};

}  // namespace nurukata::ui
