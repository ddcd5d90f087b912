// Start-up, the commands that move between years and views, clicks anywhere in either grid,
// printing, and a long run of random commands that must always leave a sound page.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <random>

#include "data/kijun.h"
#include "fixture.h"

namespace nurukata::test {
namespace {

using NavigationTest = Window;

enum class View { calendar, chronology };

View viewOf(const ui::Form1& f) { return f.Grid1->Visible() ? View::chronology : View::calendar; }

void expectOneGridVisible(const ui::Form1& f) { EXPECT_NE(f.Grid1->Visible(), f.Grid2->Visible()); }

// Clicks a cell of a grid with the mouse, scrolling it into view first (row or column 0: the
// fixed row's or column's cell).
void clickCell(ui::Grid* grid, int row, int col) {
    QTableView* view = grid->view();
    if (row == 0) {
        QHeaderView* header = view->horizontalHeader();
        const int section = qMax(0, col - 1);
        view->scrollTo(view->model()->index(0, section));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(section) + 3, 3));
        return;
    }
    const QModelIndex at = view->model()->index(row - 1, qMax(0, col - 1));
    view->scrollTo(at);
    if (col == 0) {
        QHeaderView* side = view->verticalHeader();
        QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, QPoint(3, side->sectionViewportPosition(row - 1) + 3));
        return;
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
}

TEST(StartUp, LeavesThePageOf701InTheCalendarView) {
    ui::Form1 f(nullptr, ui::Zoom{1.0});
    f.startUp();
    EXPECT_EQ(f.model.nen, 701);
    EXPECT_TRUE(f.Grid2->Visible());
    EXPECT_FALSE(f.Grid1->Visible());
    EXPECT_TRUE(f.Command1->isVisible() && f.Command7->isVisible() && f.Command8->isVisible());
    EXPECT_EQ(f.surface->lineAt(5), u8("     701 年　大宝(ﾀｲﾎｳ) 1 年 辛丑の年"));
    for (const auto& run : f.surface->runs()) EXPECT_FALSE(run.text.contains(u8("お待ちください"))) << run.y;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
    EXPECT_EQ(f.Grid2->cell(1, 1), u8("乙亥  2 17"));
    EXPECT_EQ(f.Grid1->cell(1175, 0), u8("1872")) << "the chronology is filled";
    EXPECT_EQ(f.windowTitle(), u8("ヌルカタ"));
}

// The threads of this process, as the system counts them.
int threadCount() { return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// The platform style's scroll bars and headers would have the raster engine start a pool of
// threads on their first paint, which costs more than the page itself; the grids draw theirs with
// solid fills. (Run on its own, as CTest runs it, no other test has started the pool before.)
TEST(StartUp, PaintingBothViewsStartsNoHelperThreads) {
    const int before = threadCount();
    ui::Form1 f(nullptr, ui::Zoom{1.0});
    f.startUp();
    f.repaint();
    f.model.nen = 1350;
    f.mnunenhyou_Click();
    f.repaint();
    f.Grid1->view()->verticalScrollBar()->setValue(600);
    f.repaint();
    f.grd2();
    f.repaint();
    EXPECT_EQ(threadCount(), before);
}

// Drawn by the grid's own style, the scroll bar still answers the mouse where it is drawn.
TEST_F(NavigationTest, TheCalendarScrollBarScrollsByItsArrowAndItsGroove) {
    showCalendar(1350);
    QScrollBar* bar = form->Grid2->view()->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));  // the right arrow
    EXPECT_EQ(bar->value(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 24, bar->height() / 2));  // the groove, past the slider
    EXPECT_GT(bar->value(), 1);
    bar->setValue(0);
}

TEST(StartUp, MenuBarHoldsTheEightCommandsInOrder) {
    ui::Form1 f(nullptr, ui::Zoom{1.0});
    const QList<QAction*> actions = f.menuBar()->actions();
    const char* captions[] = {"閉じる", "100年前", "10年前", "1年前", "1年後", "10年後", "100年後", "年表"};
    ASSERT_EQ(actions.size(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(actions[i]->text(), u8(captions[i])) << i;
    EXPECT_EQ(f.Command8->text(), u8("印　刷"));
    EXPECT_EQ(f.Command7->text(), u8("終　了"));
}

TEST_F(NavigationTest, YearStepsClampAndStartFromTheClampedYear) {
    struct Step {
        int from;
        QAction* ui::Form1::*menu;
        int shown;
    };
    const Step steps[] = {
        {698, &ui::Form1::mnu1back, 698},    {701, &ui::Form1::mnu100back, 698}, {1800, &ui::Form1::mnu100go, 1872},
        {1872, &ui::Form1::mnu1go, 1872},    {701, &ui::Form1::mnu10go, 711},    {701, &ui::Form1::mnu1go, 702},
        {1350, &ui::Form1::mnu10back, 1340}, {1350, &ui::Form1::mnu100go, 1450},
    };
    for (const Step& s : steps) {
        showChronology(s.from);
        (form->*s.menu)->trigger();
        EXPECT_EQ(form->model.nen, s.shown) << s.from;
        EXPECT_EQ(viewOf(*form), View::calendar) << "a year step shows the calendar view";
    }
    showCalendar(701);
    form->mnu100back->trigger();
    form->mnu10go->trigger();
    EXPECT_EQ(form->model.nen, 708) << "after a clamp the next step starts from 698";
}

TEST_F(NavigationTest, ViewTransitions) {
    showCalendar(1350);
    clickCell(form->Grid2, 5, 3);  // a click in the calendar shows the chronology of the same year
    EXPECT_EQ(viewOf(*form), View::chronology);
    EXPECT_EQ(form->model.nen, 1350);
    EXPECT_EQ(monthRow(0).left(6), u8("　 　  1"));
    form->mnunenhyou->trigger();  // 年表 in the chronology draws the same page again
    EXPECT_EQ(viewOf(*form), View::chronology);
    EXPECT_EQ(form->model.nen, 1350);
    showCalendar(1350);
    form->mnunenhyou->trigger();
    EXPECT_EQ(viewOf(*form), View::chronology);
    expectOneGridVisible(*form);
    form->Command1->click();  // an instruction only
    EXPECT_EQ(viewOf(*form), View::chronology);
    EXPECT_EQ(form->model.nen, 1350);
}

TEST_F(NavigationTest, ClicksInTheChronologyOpenTheRowsYear) {
    struct Click {
        int row, col, year;
        const char* why;
    };
    const Click clicks[] = {
        {1, 1, 698, "first row: a page without header"},
        {634, 3, 1331, "split period"},
        {1175, 5, 1872, "last row"},
        {0, 2, 698, "the fixed row: row 0 is 697, shown as 698"},
        {700, 0, 1397, "the fixed column"},
        {100, 4, 797, "an empty cell"},
    };
    for (const Click& c : clicks) {
        showChronology(1500);
        clickCell(form->Grid1, c.row, c.col);
        EXPECT_EQ(viewOf(*form), View::calendar) << c.why;
        EXPECT_EQ(form->model.nen, c.year) << c.why;
        expectOneGridVisible(*form);
    }
    showChronology(1500);
    EXPECT_EQ(form->Grid1->SelStartRow(), 100) << "showing the chronology leaves its selection alone";
}

TEST_F(NavigationTest, PrintingChangesNeitherYearNorView) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    for (View view : {View::calendar, View::chronology}) {
        view == View::calendar ? showCalendar(1350) : showChronology(1350);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QStringLiteral("page.pdf"));
        printer.setOutputFileName(file);
        ASSERT_TRUE(form->printWindow(printer));
        EXPECT_EQ(form->model.nen, 1350);
        EXPECT_EQ(viewOf(*form), view);
        QProcess p;
        p.start(pdftotext, {file, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(u8("観応"))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(u8("正平"))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(view == View::calendar ? u8("きのえ") : u8("朔日干支")));
    }
}

TEST_F(NavigationTest, APrinterThatCannotBeOpenedPrintsNothing) {
    showCalendar(1600);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-directory/page.pdf"));
    EXPECT_FALSE(form->printWindow(printer));
    EXPECT_EQ(form->model.nen, 1600);
    EXPECT_EQ(viewOf(*form), View::calendar);
}

TEST(Ending, BothEndCommandsCloseTheWindow) {
    for (auto end : {&ui::Form1::Command7_Click, &ui::Form1::mnuend_Click}) {
        ui::Form1 f(nullptr, ui::Zoom{1.0});
        f.startUp();
        ASSERT_TRUE(f.isVisible());
        (f.*end)();
        EXPECT_FALSE(f.isVisible());
    }
}

// The page that a window shows, in a form that two windows can be compared by.
struct Page {
    std::vector<ui::PrintedRun> runs;
    std::vector<QString> calendar;  // Grid2's cells, when the calendar is shown
    bool operator==(const Page&) const = default;
};

Page pageOf(const ui::Form1& f) {
    Page page{f.surface->runs(), {}};
    if (f.Grid2->Visible())
        for (int r = 0; r < f.Grid2->Rows(); ++r)
            for (int c = 0; c < f.Grid2->Cols(); ++c) page.calendar.push_back(f.Grid2->cell(r, c));
    return page;
}

// Thousands of random commands, from a fixed seed: after each, the year is in range, exactly one
// grid is visible, and the page is the one drawn afresh for that year and view.
TEST_F(NavigationTest, RandomCommandsAlwaysLeaveASoundPage) {
    ui::Form1 fresh(nullptr, ui::Zoom{1.0});
    fresh.startUp();
    std::mt19937 random(20261220);
    QAction* const menus[] = {form->mnu100back, form->mnu10back, form->mnu1back, form->mnu1go,
                              form->mnu10go, form->mnu100go, form->mnunenhyou};
    showCalendar(701);
    for (int i = 0; i < 4000; ++i) {
        const int command = std::uniform_int_distribution<>(0, 9)(random);
        if (command < 7) {
            menus[command]->trigger();
        } else {
            ui::Grid* grid = form->Grid1->Visible() ? form->Grid1 : form->Grid2;
            const int row = std::uniform_int_distribution<>(0, grid->Rows() - 1)(random);
            const int col = std::uniform_int_distribution<>(0, grid->Cols() - 1)(random);
            clickCell(grid, row, col);
        }
        ASSERT_GE(form->model.nen, data::firstYear) << "command " << i;
        ASSERT_LE(form->model.nen, data::lastYear) << "command " << i;
        ASSERT_NE(form->Grid1->Visible(), form->Grid2->Visible()) << "command " << i;
        fresh.model.nen = form->model.nen;
        if (form->Grid1->Visible()) {
            fresh.mnunenhyou_Click();
        } else {
            fresh.grd2();
        }
        ASSERT_TRUE(pageOf(*form) == pageOf(fresh)) << "command " << i << ", year " << form->model.nen;
    }
}

}  // namespace
}  // namespace nurukata::test
