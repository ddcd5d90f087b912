// The text surface's print rules and the grid control's members, each on its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <vector>

#include "grid.h"
#include "textsurface.h"
#include "zoom.h"

namespace {

using nurukata::ui::Grid;
using nurukata::ui::PrintedRun;
using nurukata::ui::PrintItem;
using nurukata::ui::TextSurface;

QString u8(const char* text) { return QString::fromUtf8(text); }

TEST(PrintRules, ItemsAndNumbers) {
    struct Row {
        std::vector<PrintItem> items;
        QString printed;
        const char* why;
    };
    const Row rows[] = {
        {{PrintItem(701)}, u8(" 701 "), "a number: sign place, digits, one space"},
        {{PrintItem(5)}, u8(" 5 "), "no leading zeros or padding"},
        {{PrintItem(-5)}, u8("-5 "), "a negative number's sign takes the sign place"},
        {{PrintItem(0)}, u8(" 0 "), "zero"},
        {{PrintItem(u8("年　"))}, u8("年　"), "a text unchanged, its ideographic space kept"},
        {{PrintItem(u8("    ")), PrintItem(701), PrintItem(u8("年　"))}, u8("     701 年　"), "items joined with nothing between"},
        {{PrintItem::spaces(3), PrintItem(u8("x"))}, u8("   x"), "a run of spaces"},
        {{PrintItem::spaces(0), PrintItem(u8("x"))}, u8("x"), "no spaces"},
    };
    for (const Row& row : rows) {
        TextSurface surface;
        QString joined;
        for (const PrintItem& item : row.items) joined += item.text();
        EXPECT_EQ(joined, row.printed) << row.why;
    }
}

TEST(PrintRules, PrintPositionMovesAsTheRulesSay) {
    TextSurface s;
    const int lh = s.lineHeight();
    ASSERT_GT(lh, 0);

    s.CurrentX = 10;
    s.CurrentY = 5;
    s.print({u8("ab"), 7}, false);  // does not end the line: the position stands behind the items
    EXPECT_EQ(s.CurrentX, 10 + s.textWidth(u8("ab 7 ")));
    EXPECT_EQ(s.CurrentY, 5);
    s.print({u8("c")});  // continues there, then ends the line: x = 0, one line below
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 5 + lh);
    s.newLine();  // an empty statement that ends the line leaves an empty line
    EXPECT_EQ(s.CurrentY, 5 + 2 * lh);
    EXPECT_EQ(s.runs(), (std::vector<PrintedRun>{{10, 5, u8("ab 7 ")}, {10 + s.textWidth(u8("ab 7 ")), 5, u8("c")}}));
    EXPECT_EQ(s.lineAt(5), u8("ab 7 c"));

    s.CurrentX = 100;
    s.CurrentY = 520;
    s.print({u8("note")});
    EXPECT_EQ(s.runs().back(), (PrintedRun{100, 520, u8("note")}));
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 520 + lh);

    s.Cls();
    EXPECT_TRUE(s.runs().empty());
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 0);
}

// Half-width characters are half as wide as full-width ones, so that pads line numbers up.
// Runs printed as a block are painted from an image of them: the same pixels as printed one by
// one, at any zoom; the image of a block printed again is the one kept, and another text is
// drawn afresh, never an image kept for other text.
TEST(PrintRules, ABlockIsPaintedAsItsRunsAre) {
    const auto printLines = [](TextSurface& s, const QStringList& lines, bool block) {
        s.Cls();
        s.print({u8("見出し")});
        if (block) s.beginBlock();
        for (const QString& line : lines) {
            s.CurrentX = 20;
            s.print({line});
        }
        if (block) s.endBlock();
        s.CurrentX = 5;
        s.print({u8("その後")});
    };
    const QStringList year1 = {u8("立春 1月5日（1582年2月7日）"), u8("夏土用入 6月22日（1582年7月21日）")};
    const QStringList year2 = {u8("立春 1月16日（1583年2月7日）"), u8("夏土用入 7月3日（1583年7月21日）")};
    for (const double zoom : {1.0, 1.5}) {
        TextSurface surface(nullptr, nurukata::ui::Zoom{zoom});
        surface.resize(400, 120);
        printLines(surface, year1, false);
        const QImage direct = surface.grab().toImage();
        printLines(surface, year1, true);
        EXPECT_EQ(surface.grab().toImage(), direct) << zoom;
        printLines(surface, year2, true);
        const QImage other = surface.grab().toImage();
        EXPECT_NE(other, direct) << zoom;
        printLines(surface, year1, true);
        EXPECT_EQ(surface.grab().toImage(), direct) << zoom << ": the image kept";
        printLines(surface, year2, false);
        EXPECT_EQ(surface.grab().toImage(), other) << zoom;
    }
}

// The room kept for a part of the page reaches the page's extent until the surface is cleared.
TEST(PrintRules, RoomKeptReachesTheExtent) {
    TextSurface s;
    s.print({u8("一行")});
    const QRect printed = s.textExtent();
    s.keepRoomTo(printed.bottom() + 3 * s.lineHeight());
    EXPECT_EQ(s.textExtent().bottom(), printed.bottom() + 3 * s.lineHeight());
    s.keepRoomTo(printed.bottom());
    EXPECT_EQ(s.textExtent().bottom(), printed.bottom() + 3 * s.lineHeight()) << "the most room asked for";
    s.Cls();
    s.print({u8("一行")});
    EXPECT_EQ(s.textExtent(), printed);
}

TEST(PrintRules, TheFontIsMonospacedCjk) {
    TextSurface s;
    const int half = s.textWidth(u8(" "));
    ASSERT_GT(half, 0);
    for (const char* text : {"1", "9", "(", "ﾀ", "ﾞ"}) EXPECT_EQ(s.textWidth(u8(text)), half) << text;
    for (const char* text : {"年", "　", "甲", "き", "（"}) EXPECT_EQ(s.textWidth(u8(text)), 2 * half) << text;
}

class GridTest : public testing::Test {
protected:
    QWidget parent;
    Grid grid{&parent, {}, QStringLiteral("grid")};
};

TEST_F(GridTest, CellsAreWrittenThroughTheCurrentCellWhileHidden) {
    parent.show();
    grid.setVisible(false);
    grid.setCols(3);
    grid.setRows(4);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Rows(), 4);
    grid.setRow(0);
    for (int c = 0; c < 3; ++c) {
        grid.setCol(c);
        grid.setText(QString("h%1").arg(c));
    }
    grid.setCol(0);  // setting only Row writes down one column
    for (int r = 1; r < 4; ++r) {
        grid.setRow(r);
        grid.setText(r * 10);
    }
    EXPECT_EQ(grid.cell(0, 0), u8("h0"));
    EXPECT_EQ(grid.cell(0, 2), u8("h2"));
    EXPECT_EQ(grid.cell(3, 0), u8("30"));
    grid.setRow(2);
    EXPECT_EQ(grid.Text(), u8("20"));
    // The view shows the fixed row and column as its headers, once it is shown.
    grid.setVisible(true);
    EXPECT_TRUE(grid.Visible());
    const auto* model = grid.view()->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u8("h2"));
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), u8("30"));
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 2);
}

TEST_F(GridTest, OutOfRangeCellsReadEmptyAndTakeNoWrites) {
    grid.setCols(2);
    grid.setRows(2);
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100, 100}}) {
        grid.setRow(r);
        grid.setCol(c);
        grid.setText(u8("x"));
        EXPECT_EQ(grid.Text(), QString());
    }
    grid.setColWidth(7, 1000);  // no such column: nothing happens
    grid.setRowHeight(-1, 1000);
}

TEST_F(GridTest, SizesAreGivenInTwips) {
    grid.setCols(3);
    grid.setRows(3);
    grid.setColWidth(1, 1500);
    grid.setColWidth(0, 600);
    grid.setRowHeight(0, 255);
    EXPECT_EQ(grid.view()->columnWidth(0), 100);
    EXPECT_EQ(grid.view()->verticalHeader()->width(), 40);
    EXPECT_EQ(grid.view()->horizontalHeader()->height(), 17);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.RowHeight(0), 255);
    grid.setWidth(641);
    EXPECT_EQ(grid.view()->width(), 641);
    grid.setBackColor(Qt::white);
    EXPECT_EQ(grid.BackColor(), QColor(Qt::white));
}

// Cells written under a Rewrite reach the screen when it ends, all at once, and not before.
TEST_F(GridTest, ARewriteIsShownWhenItEnds) {
    struct Painted : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    grid.setCols(3);
    grid.setRows(3);
    grid.setGeometry(QRect(0, 0, 300, 100));
    grid.setVisible(true);
    parent.resize(400, 200);
    parent.show();
    QTest::qWait(20);
    QWidget* cells = grid.view()->viewport();
    const QRect cell = grid.view()->visualRect(grid.view()->model()->index(1, 1));
    cells->installEventFilter(&painted);
    {
        const Grid::Rewrite rewrite(grid);
        grid.setRow(2);
        grid.setCol(2);
        grid.setText(u8("new"));
        QTest::qWait(20);
        EXPECT_FALSE(painted.region.intersects(cell)) << "not while it lives";
    }
    QTest::qWait(20);
    EXPECT_TRUE(painted.region.contains(cell)) << "when it ends";
    EXPECT_EQ(grid.view()->model()->data(grid.view()->model()->index(1, 1)).toString(), u8("new"));
    cells->removeEventFilter(&painted);
}

// A click reports the row it began in: a cell's, 0 for the fixed row; a drag keeps the first.
TEST_F(GridTest, ClickSetsSelStartRow) {
    grid.setCols(4);
    grid.setRows(40);
    grid.setGeometry(QRect(0, 0, 300, 300));
    grid.setVisible(true);
    parent.resize(400, 400);
    parent.show();
    int clicks = 0;
    QObject::connect(&grid, &Grid::click, [&] { ++clicks; });
    // Clicks in quick succession here are separate clicks, not double clicks.
    QApplication::styleHints()->setMouseDoubleClickInterval(0);
    EXPECT_EQ(grid.SelStartRow(), -1);

    auto* view = grid.view();
    const QPoint cell3 = view->visualRect(view->model()->index(2, 1)).center();  // row 3, column 2
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.SelStartRow(), 3);

    const QPoint cell6 = view->visualRect(view->model()->index(5, 1)).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cell6);
    QMouseEvent move(QEvent::MouseMove, QPointF(cell3), view->viewport()->mapToGlobal(QPointF(cell3)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell3);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(grid.SelStartRow(), 6);

    auto* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(grid.SelStartRow(), 0);

    auto* side = view->verticalHeader();
    QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, QPoint(5, side->sectionViewportPosition(3) + 3));
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(grid.SelStartRow(), 4);

    // A double click is one click.
    QApplication::styleHints()->setMouseDoubleClickInterval(400);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell3);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell3);
    EXPECT_EQ(clicks, 5);

    // The right button is no click and selects nothing; it asks for the menu of the cell it is on.
    std::vector<std::pair<int, int>> menus;
    QObject::connect(&grid, &Grid::contextMenu, [&](int row, int col, QPoint) { menus.emplace_back(row, col); });
    view->clearSelection();
    const int selStartRow = grid.SelStartRow();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell6);
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(grid.SelStartRow(), selStartRow);
    EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty());
    QContextMenuEvent onCell(QContextMenuEvent::Mouse, cell6, view->viewport()->mapToGlobal(cell6));
    QApplication::sendEvent(view->viewport(), &onCell);
    const QPoint onHeader(header->sectionViewportPosition(1) + 5, 5);
    QContextMenuEvent onFixedRow(QContextMenuEvent::Mouse, onHeader, header->viewport()->mapToGlobal(onHeader));
    QApplication::sendEvent(header->viewport(), &onFixedRow);
    EXPECT_EQ(menus, (std::vector<std::pair<int, int>>{{6, 2}, {0, 2}}));

    // Below the last row there is no cell: no click.
    grid.setRows(2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, 250));
    EXPECT_EQ(clicks, 5);
}

}  // namespace
