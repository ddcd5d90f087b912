#pragma once
// The chronology view (年表): Grid1, every year with its cycle name, emperor and era, and for
// 1331..1392 the southern court's emperor and era beside them. Filled once, while hidden, at
// start-up; afterwards only shown, hidden, scrolled and read.

#include <QString>

#include <functional>
#include <optional>

#include "data/kijun.h"

#include "printout.h"
#include "zoom.h"

namespace nurukata::ui {

class Grid;
class TextSurface;

// Row r of Grid1 holds the year r + kijun, as every per-year table does; row 0 is the header row.
constexpr int yearOfRow(int row) { return row + data::kijun; }
constexpr int rowOfYear(int year) { return year - data::kijun; }

class ChronologyView {
public:
    // Makes the grid, hidden, where it stands on the page.
    ChronologyView(TextSurface& page, Zoom zoom);

    // Grid1, which this view writes; the window shows or hides it.
    Grid& grid() const { return *grid_; }

    // ichiran: fills every row. `halfway` runs after the emperors' column, before the eras'.
    void ichiran(const std::function<void()>& halfway);

    // The year of the row that the last click in the grid began in, or the key that clicked it;
    // nothing for the header row.
    std::optional<int> clickedYear() const;
    // Selects the row of a year and scrolls it to the middle of the view.
    void showYearRow(int year);
    // A row as copied: its cells apart by tabs, each 〃 given as the name it stands for and no
    // cell padded, then the year's first and last day; empty for the header row.
    QString yearLine(int row) const;

    // A page full of rows around a year's, for the printout.
    PrintedGrid printedGrid(int year) const;

private:
    void setUpGrid();
    // A cell of columns 2 to 5 as it would read in its entry's first year: the name that 〃
    // stands for, with the year within the entry ("大宝(ﾀｲﾎｳ) 2年"); nothing where the column has
    // no entry.
    QString namedCell(int row, int col) const;
    QString toolTipAt(int row, int col) const;

    Grid* grid_;  // owned by the page, as its child
};

}  // namespace nurukata::ui
