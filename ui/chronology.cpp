// The chronology (年表): every year with its cycle name, emperor and era, and for 1331..1392 the
// southern court's emperor and era beside them. Filled once, while hidden, at start-up.

#include <QColor>

#include "data/nengo.h"
#include "data/reign.h"
#include "ui/chronology.h"
#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/texts.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

namespace {

constexpr int yearRows = data::yearCount;                                      // rows 1..1175
constexpr int splitFirstRow = rowOfYear(data::splitFirstYear);                 // 634
constexpr int splitRows = data::splitLastYear - data::splitFirstYear + 1;      // 62

}  // namespace

void Form1::ichiran() {
    const data::Tables& tables = data::builtinTables;
    setWindowState(windowState() | Qt::WindowMaximized);
    Grid1->setProperty14(3);
    Grid1->setCols(6);
    Grid1->setRows(yearRows + 1);
    Grid1->setColWidth(2, 1500);
    Grid1->setColWidth(3, 2200);
    Grid1->setColWidth(4, 1500);
    Grid1->setColWidth(5, 1500);
    Grid1->setRowHeight(0, 250);
    Grid1->setBackColor(QColor(0xFF, 0xFF, 0xFF));

    Grid1->setRow(0);
    const char16_t* headers[] = {u"西暦", u"干支", u"天皇", u"元号", u"天皇（南朝）", u"元号（南朝）"};
    for (int c = 0; c < 6; ++c) {
        Grid1->setCol(c);
        Grid1->setText(QString::fromUtf16(headers[c]));
    }

    const auto write = [this](int row, int col, const QString& text) {
        Grid1->setRow(row);
        Grid1->setCol(col);
        Grid1->setText(text);
    };
    for (int row = 1; row <= yearRows; ++row) write(row, 0, QString::number(yearOfRow(row)));
    for (int row = 1; row <= yearRows; ++row)
        write(row, 1, etomeiText[static_cast<std::size_t>(data::nenEto(yearOfRow(row)))]);

    data::countingWalk(tables.tennounen, yearRows, [&](int i, int slot, int counter) {
        const int row = i + 1;
        write(row, 2, counter == 1 ? emperorFirstYear(tables.tennou[static_cast<std::size_t>(slot)], data::inSplitPeriod(yearOfRow(row)))
                                   : emperorLaterYear());
    });

    showWaitLine(QStringLiteral("      もう暫くお待ちください。"));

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

}  // namespace nurukata::ui
