#include "chronology.h"

#include <QColor>
#include <QStringList>

#include "data/nengo.h"
#include "data/reign.h"
#include "data/rules.h"
#include "data/tables.h"
#include "model/day.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"

#include "grid.h"
#include "places.h"
#include "texts.h"
#include "textsurface.h"

namespace nurukata::ui {

namespace {

constexpr int yearRows = data::yearCount;                                      // rows 1..1175
constexpr int splitFirstRow = rowOfYear(data::splitFirstYear);                 // 634
constexpr int splitRows = data::splitLastYear - data::splitFirstYear + 1;      // 62

// The emperors and eras, walked slot by slot.
const data::Tables& tables = data::builtinTables;

// A year's first and last day, for the tooltip of its row and the row copied.
QString yearSpan(int year) { return qs(model::describeYear(year)); }

// The columns of the emperors and eras, whose later years the grid shows as 〃.
constexpr int emperorColumn = 2, eraColumn = 3, southernEmperorColumn = 4, southernEraColumn = 5;

}  // namespace

ChronologyView::ChronologyView(TextSurface& page, Zoom zoom) : grid_(new Grid(&page, zoom, QStringLiteral("Grid1"))) {
    grid_->setGeometry(grid1Place.on(zoom));
    grid_->setToolTips([this](int row, int col) { return toolTipAt(row, col); });
    // A row opened from the keyboard, as a click opens it.
    grid_->setKeysClick(true);
}

void ChronologyView::ichiran(const std::function<void()>& halfway) {
    setUpGrid();
    const auto write = [this](int row, int col, const QString& text) {
        grid_->setRow(row);
        grid_->setCol(col);
        grid_->setText(text);
    };
    for (int row = 1; row <= yearRows; ++row) write(row, 0, QString::number(yearOfRow(row)));
    for (int row = 1; row <= yearRows; ++row) write(row, 1, cycleName(data::nenEto(yearOfRow(row))));

    data::countingWalk(tables.tennounen, yearRows, [&](int i, int slot, int counter) {
        const int row = i + 1;
        write(row, 2, counter == 1 ? emperorFirstYear(tables.tennou[static_cast<std::size_t>(slot)], data::inSplitPeriod(yearOfRow(row)))
                                   : emperorLaterYear());
    });

    halfway();

    data::countingWalk(tables.nengonen, yearRows, [&](int i, int slot, int counter) {
        const int row = i + 1;
        if (yearOfRow(row) < data::firstNamedYear) {
            write(row, 3, blankCell);
        } else {
            write(row, 3, counter == 1 ? eraFirstYear(tables.nengo[static_cast<std::size_t>(slot)]) : eraLaterYear(counter));
        }
    });
    data::countingWalk(tables.nantennounen, splitRows, [&](int i, int slot, int counter) {
        write(splitFirstRow + i, 4,
              counter == 1 ? southernEmperorFirstYear(tables.nantennou[static_cast<std::size_t>(slot)]) : southernEmperorLaterYear());
    });
    data::countingWalk(tables.nannengonen, splitRows, [&](int i, int slot, int counter) {
        write(splitFirstRow + i, 5,
              counter == 1 ? eraFirstYear(tables.nannengo[static_cast<std::size_t>(slot)]) : southernEraLaterYear(counter));
    });
}

// The grid's size, widths, colour and headers.
void ChronologyView::setUpGrid() {
    grid_->setProperty14(3);
    grid_->setCols(6);
    grid_->setRows(yearRows + 1);
    grid_->setColWidth(2, 1500);
    grid_->setColWidth(3, 2200);
    grid_->setColWidth(4, 1500);
    grid_->setColWidth(5, 1500);
    grid_->setRowHeight(0, 250);
    grid_->setBackColor(QColor(0xFF, 0xFF, 0xFF));

    grid_->setRow(0);
    const char16_t* headers[] = {u"西暦", u"干支", u"天皇", u"元号", u"天皇（南朝）", u"元号（南朝）"};
    for (int c = 0; c < 6; ++c) {
        grid_->setCol(c);
        grid_->setText(QString::fromUtf16(headers[c]));
    }
}

std::optional<int> ChronologyView::clickedYear() const {
    if (grid_->SelStartRow() < 1) return std::nullopt;  // the header row names no year
    return yearOfRow(grid_->SelStartRow());
}

void ChronologyView::showYearRow(int year) { grid_->selectRow(rowOfYear(year)); }

// The entries are looked up by year, which gives the same entry and year within it as the walk
// that filled the column.
QString ChronologyView::namedCell(int row, int col) const {
    const int year = yearOfRow(row);
    const bool split = data::inSplitPeriod(year);
    if (col == emperorColumn) {
        const data::EraYear reign = data::nenlookup(year, tables.tennounen, data::kijun);
        return emperorFirstYear(tables.tennou[static_cast<std::size_t>(reign.slot)], split);
    }
    if (col == eraColumn) {
        if (year < data::firstNamedYear) return {};
        const data::EraYear era = data::nenlookup(year, tables.nengonen, data::kijun);
        return eraYear(tables.nengo[static_cast<std::size_t>(era.slot)], era.year);
    }
    if (!split) return {};
    if (col == southernEmperorColumn) {
        const data::EraYear reign = data::nenlookup(year, tables.nantennounen, data::southernBase);
        return southernEmperorFirstYear(tables.nantennou[static_cast<std::size_t>(reign.slot)]);
    }
    if (col == southernEraColumn) {
        const data::EraYear era = data::nenlookup(year, tables.nannengonen, data::southernBase);
        return eraYear(tables.nannengo[static_cast<std::size_t>(era.slot)], era.year);
    }
    return {};
}

// A row's tooltip is its year's first and last day; a cell that shows 〃 names first what it
// stands for, which may have scrolled out of view above it, and a cell that the view cuts (the
// last column, partly under the scroll bar) its whole text.
QString ChronologyView::toolTipAt(int row, int col) const {
    const QString whole = grid_->cutInView(row, col) ? grid_->cell(row, col).trimmed() : QString();
    if (row < 1 || row > yearRows) return whole;
    const QString span = yearSpan(yearOfRow(row));
    if (grid_->cell(row, col).contains(dittoMark)) return namedCell(row, col) + u'\n' + span;
    return whole.isEmpty() ? span : whole + u'\n' + span;
}

QString ChronologyView::yearLine(int row) const {
    if (row < 1 || row > yearRows) return {};
    QStringList cells{grid_->cell(row, 0), grid_->cell(row, 1)};
    for (int c = emperorColumn; c <= southernEraColumn; ++c) cells << namedCell(row, c);
    while (!cells.isEmpty() && cells.back().isEmpty()) cells.removeLast();
    cells << yearSpan(yearOfRow(row));
    return cells.join(u'\t');
}

// The page's first row names its emperors and eras in full.
PrintedGrid ChronologyView::printedGrid(int year) const {
    const auto inFull = [this](int row, int col) {
        const QString cell = grid_->cell(row, col);
        return cell.contains(dittoMark) ? namedCell(row, col) : cell;
    };
    return {grid_, grid1Place.page(), grid_->rowsInView(), std::nullopt, rowOfYear(year), inFull};
}

}  // namespace nurukata::ui
