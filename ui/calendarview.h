#pragma once
// The calendar view: the year day by day in Grid2, a column for each month and a row for each
// day, with the legend of stems and branches left of it and, under it, the note that names the
// reckoning of its Western dates, a line for each day it marks and the year's solar terms.

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "model/day.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/solarterms.h"
#include "model/texts.h"

#include "grid.h"
#include "printout.h"
#include "termlist.h"
#include "zoom.h"

namespace nurukata::ui {

class TextSurface;

class CalendarView {
public:
    // Makes the grid, hidden, where it stands on the page.
    CalendarView(TextSurface& page, Zoom zoom);

    // Grid2, which this view writes; the window shows or hides it.
    Grid& grid() const { return *grid_; }

    // hyouji2: draws a year (698..1872) with its Western dates in the reckoning: the legend from
    // the print position on, every cell of the grid, the note and the lines under it, and with
    // `termList` the list of the year's solar terms.
    void hyouji2(int year, model::EuropeanCalendar calendar, bool termList = false);
    // Scrolls the grid back to its first month.
    void showFirstMonth();

    // The full conversion of the day in a cell (row = day, col = column) of the year drawn last;
    // empty for a caption, a blank cell or before any year is drawn.
    QString conversionAt(int row, int col) const;
    // What hovering the cell shows: the conversion, then the day's notes (暦注), one a line.
    QString toolTipAt(int row, int col) const;
    // Selects the cell of a day and scrolls it into view.
    void selectDay(int day, int column);
    // Whether the last click in the grid was on a caption of a month or a day (or the corner).
    bool clickedCaption() const;

    // The whole grid, for the printout, with the day the keyboard is on framed.
    PrintedGrid printedGrid() const;

private:
    void etoitiran(model::EuropeanCalendar calendar);  // the legend, and the note under the grid
    void setUpGrid();
    void writeDays(const std::vector<model::EraChange>& changes, const std::vector<model::SolarTerm>& terms,
                   model::EuropeanCalendar calendar);
    bool isDay(Cell cell) const;  // of the year drawn last
    // Where a key takes the keyboard from a day of the year drawn last.
    std::optional<Cell> dayReachedBy(Cell from, Move move) const;

    TextSurface& page_;
    SolarTermList termList_;
    Grid* grid_;     // owned by the page, as its child
    int year_ = 0;   // the year drawn last; 0 before the first
    // The length of the month in each column of that year; 0 for a column without a month.
    std::array<int, 14> monthLengths_{};
    int months_ = 0;  // the year's months, the leap month counted: its last column
};

}  // namespace nurukata::ui
