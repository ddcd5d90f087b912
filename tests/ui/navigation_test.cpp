// Start-up, the commands that move between years and views, clicks anywhere in either grid (none
// on a caption), ending, a window smaller than the page (which scrolls to the day found and to a
// year's first month), and a long run of random commands, searches and pointer moves that must
// always leave a sound page.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <random>

#include "data/kijun.h"
#include "fixture.h"
#include "model/query.h"
#include "model/sentences.h"

namespace nurukata::test {
namespace {

using NavigationTest = Window;

// Exactly one grid shows, and it is the view's.
void expectTheViewsGrid(const ui::Form1& f) {
    const bool chronology = f.view() == View::chronology;
    EXPECT_EQ(grid(f, "Grid1")->Visible(), chronology);
    EXPECT_EQ(grid(f, "Grid2")->Visible(), !chronology);
}

TEST(StartUp, LeavesThePageOf701InTheCalendarView) {
    ui::Form1 f(nullptr, ui::Zoom{1.0});
    f.startUp();
    EXPECT_EQ(f.year(), 701);
    EXPECT_EQ(f.view(), View::calendar);
    expectTheViewsGrid(f);
    for (const char* button : {"Command1", "Command7", "Command8"}) EXPECT_TRUE(part<QPushButton>(f, button)->isVisible()) << button;
    EXPECT_EQ(page(f).lineAt(5), u8("     701 年　大宝(ﾀｲﾎｳ) 1 年 辛丑の年"));
    for (const auto& run : page(f).runs()) EXPECT_FALSE(run.text.contains(u8("お待ちください"))) << run.y;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
    EXPECT_EQ(grid(f, "Grid2")->cell(1, 1), u8("乙亥  2 17"));
    EXPECT_EQ(grid(f, "Grid1")->cell(1175, 0), u8("1872")) << "the chronology is filled";
    EXPECT_EQ(f.windowTitle(), u8("ヌルカタ"));
    EXPECT_TRUE(status(f).isEmpty()) << "nothing is said before a search";
    makeActive(f);
    EXPECT_EQ(QApplication::focusWidget(), gridView(f, "Grid2")) << "the keyboard is with the page";
    pressKey(Qt::CTRL | Qt::Key_Right);
    EXPECT_EQ(f.year(), 702) << "so the year keys work at once";
}

// The threads of this process, as the system counts them.
int threadCount() { return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// The platform style's scroll bars and headers would have the raster engine start a pool of
// threads on their first paint, before the first page is shown; the grids and the page draw
// theirs with solid fills. (Run on its own, as CTest runs it, no other test has started the
// pool before.)
TEST(StartUp, PaintingBothViewsStartsNoHelperThreads) {
    const int before = threadCount();
    ui::Form1 f(nullptr, ui::Zoom{1.0});
    f.startUp();
    f.showNormal();
    f.resize(688, 337);  // restored, smaller than the page: the page's scroll bars show
    f.repaint();
    f.find(QStringLiteral("1350"));
    action(f, "mnunenhyou")->trigger();
    f.repaint();
    gridView(f, "Grid1")->verticalScrollBar()->setValue(600);
    f.repaint();
    action(f, "mnu1go")->trigger();
    f.repaint();
    EXPECT_TRUE(part<QScrollArea>(f, "pageArea")->verticalScrollBar()->isVisible());
    EXPECT_EQ(threadCount(), before);
}

// Drawn by the grid's own style, the scroll bar still answers the mouse where it is drawn.
TEST_F(NavigationTest, TheCalendarScrollBarScrollsByItsArrowAndItsGroove) {
    showCalendar(1350);
    QScrollBar* bar = gridView("Grid2")->horizontalScrollBar();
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
    const char* names[] = {"mnuend", "mnu100back", "mnu10back", "mnu1back", "mnu1go", "mnu10go", "mnu100go", "mnunenhyou"};
    ASSERT_EQ(actions.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(actions[i]->text(), u8(captions[i])) << i;
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(names[i])) << i;
    }
    EXPECT_EQ(part<QPushButton>(f, "Command8")->text(), u8("印　刷"));
    EXPECT_EQ(part<QPushButton>(f, "Command7")->text(), u8("終　了"));
}

TEST_F(NavigationTest, YearStepsClampAndStartFromTheClampedYear) {
    struct Step {
        int from;
        const char* menu;
        int shown;
    };
    const Step steps[] = {
        {698, "mnu1back", 698},    {701, "mnu100back", 698}, {1800, "mnu100go", 1872},
        {1872, "mnu1go", 1872},    {701, "mnu10go", 711},    {701, "mnu1go", 702},
        {1350, "mnu10back", 1340}, {1350, "mnu100go", 1450},
    };
    for (const Step& s : steps) {
        showChronology(s.from);
        action(s.menu)->trigger();
        EXPECT_EQ(form->year(), s.shown) << s.from << " " << s.menu;
        EXPECT_EQ(form->view(), View::calendar) << "a year step shows the calendar view";
        expectTheViewsGrid(*form);
    }
    showCalendar(701);
    action("mnu100back")->trigger();
    action("mnu10go")->trigger();
    EXPECT_EQ(form->year(), 708) << "after a clamp the next step starts from 698";
}

TEST_F(NavigationTest, ViewTransitions) {
    showCalendar(1350);
    clickCell(gridView("Grid2"), 5, 3);  // a click in the calendar shows the chronology of the same year
    EXPECT_EQ(form->view(), View::chronology);
    EXPECT_EQ(form->year(), 1350);
    EXPECT_EQ(monthRow(0).left(6), u8("　 　  1"));
    action("mnunenhyou")->trigger();  // 年表 in the chronology draws the same page again
    EXPECT_EQ(form->view(), View::chronology);
    EXPECT_EQ(form->year(), 1350);
    showCalendar(1350);
    action("mnunenhyou")->trigger();
    EXPECT_EQ(form->view(), View::chronology);
    expectTheViewsGrid(*form);
    QTest::mouseClick(part<QPushButton>(*form, "Command1"), Qt::LeftButton);  // an instruction only
    EXPECT_EQ(form->view(), View::chronology);
    EXPECT_EQ(form->year(), 1350);
}

// A click on a day opens the chronology, which does not scroll to the year; the status line says
// that Alt+← goes back and Ctrl+J finds the year's row. Alt+← (or 戻る in the chronology's menu)
// shows the calendar again with the day clicked selected and converted; in the calendar it does
// nothing.
TEST_F(NavigationTest, BackFromTheChronologyToTheCalendarLeft) {
    searchFor(*form, u8("1582"));
    const int top = grid("Grid1")->rowsInView().first;
    clickCell(gridView("Grid2"), 10, 3);
    ASSERT_EQ(form->view(), View::chronology);
    EXPECT_EQ(grid("Grid1")->rowsInView().first, top) << "not scrolled to 1582";
    EXPECT_EQ(status(), u8("Alt+← で1582年の暦に戻ります。Ctrl+J で年表の1582年の行を表示します。"));
    EXPECT_TRUE(action("back")->isEnabled());
    pressKey(Qt::ALT | Qt::Key_Left);
    EXPECT_EQ(form->year(), 1582);
    EXPECT_EQ(form->view(), View::calendar);
    EXPECT_EQ(selectedDays(*form), (std::vector<std::pair<int, int>>{{10, 3}}));
    EXPECT_EQ(status(), u8(model::describe(*model::dayInColumn(1582, 3, 10))));
    EXPECT_FALSE(action("back")->isEnabled());

    // In the calendar: nothing, and the selection does not move as ← would move it.
    pressKey(Qt::ALT | Qt::Key_Left);
    EXPECT_EQ(form->view(), View::calendar);
    EXPECT_EQ(selectedDays(*form), (std::vector<std::pair<int, int>>{{10, 3}}));

    // 年表 from a day found, then 戻る from the chronology's menu: the day found again.
    searchFor(*form, u8("天正十年六月二日"));
    action("mnunenhyou")->trigger();
    QMenu* menu = rightClick(gridView("Grid1"), 3, 1, "chronologyMenu");
    ASSERT_NE(menu, nullptr);
    choose(menu, "back");
    EXPECT_EQ(form->view(), View::calendar);
    EXPECT_EQ(selectedDays(*form), (std::vector<std::pair<int, int>>{{2, 6}}));

    // A year chosen in the chronology is a calendar of its own: nothing to go back to from it.
    action("mnunenhyou")->trigger();
    clickCell(gridView("Grid1"), 5, 1);
    EXPECT_EQ(form->year(), 702);
    EXPECT_FALSE(action("back")->isEnabled());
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
        {700, 0, 1397, "the fixed column, the year itself"},
        {100, 4, 797, "an empty cell"},
    };
    for (const Click& c : clicks) {
        showChronology(1500);
        clickCell(gridView("Grid1"), c.row, c.col);
        EXPECT_EQ(form->view(), View::calendar) << c.why;
        EXPECT_EQ(form->year(), c.year) << c.why;
        expectTheViewsGrid(*form);
    }
    showChronology(1500);
    EXPECT_EQ(grid("Grid1")->SelStartRow(), 100) << "showing the chronology leaves its selection alone";
}

// A caption is no year and no day: a click on the chronology's header row, or on the calendar's
// captions of months and days, leaves the page, the status line and the selection as they were.
TEST_F(NavigationTest, AClickOnACaptionChangesNothing) {
    struct Click {
        View view;
        int row, col;
        const char* why;
    };
    const Click clicks[] = {
        {View::chronology, 0, 1, "西暦, the header of the fixed column"},
        {View::chronology, 0, 3, "元号"},
        {View::calendar, 0, 6, "the caption of month 6"},
        {View::calendar, 0, 12, "of month 12"},
        {View::calendar, 2, 0, "the caption of day 2"},
        {View::calendar, 30, 0, "of day 30"},
    };
    for (const Click& c : clicks) {
        searchFor(*form, u8("天正十年六月二日"));
        if (c.view == View::chronology) pressKey(Qt::CTRL | Qt::Key_J);  // the year's row selected
        const QString said = status();
        const auto runs = surface().runs();
        const char* name = c.view == View::chronology ? "Grid1" : "Grid2";
        const QModelIndexList selected = gridView(name)->selectionModel()->selectedIndexes();
        clickCell(gridView(name), c.row, c.col);
        EXPECT_EQ(form->view(), c.view) << c.why;
        EXPECT_EQ(form->year(), 1582) << c.why;
        EXPECT_TRUE(surface().runs() == runs) << c.why;
        EXPECT_EQ(status(), said) << c.why;
        EXPECT_EQ(gridView(name)->selectionModel()->selectedIndexes(), selected) << c.why << ": nor selects a row or column";
    }
}

// Only the left button clicks: the right one opens a menu and changes neither year nor view.
TEST_F(NavigationTest, OtherButtonsDoNotClick) {
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        showChronology(1500);
        clickCell(gridView("Grid1"), 10, 2, button);
        EXPECT_EQ(form->view(), View::chronology);
        showCalendar(1500);
        clickCell(gridView("Grid2"), 10, 2, button);
        EXPECT_EQ(form->view(), View::calendar);
        EXPECT_TRUE(selectedDays(*form).empty()) << "nor selects";
    }
}

TEST(Ending, EveryEndCommandClosesTheWindow) {
    const std::function<void(ui::Form1&)> ends[] = {
        [](ui::Form1& f) { QTest::mouseClick(part<QPushButton>(f, "Command7"), Qt::LeftButton); },
        [](ui::Form1& f) { QTest::mouseClick(f.menuBar(), Qt::LeftButton, {}, f.menuBar()->actionGeometry(action(f, "mnuend")).center()); },
        [](ui::Form1&) { pressKey(Qt::CTRL | Qt::Key_Q); },
    };
    for (const auto& end : ends) {
        ui::Form1 f(nullptr, ui::Zoom{1.0});
        f.startUp();
        makeActive(f);
        ASSERT_TRUE(f.isVisible());
        end(f);
        EXPECT_FALSE(f.isVisible());
    }
}

// Restored, the window is smaller than the page: it scrolls to every part of it, and 終　了 can
// be reached and pressed.
TEST(SmallWindow, ScrollsToEveryPartOfThePage) {
    ui::Form1 f(nullptr, ui::Zoom{1.0});
    f.startUp();
    f.showNormal();
    f.resize(688, 337);  // the restored window's size
    QCoreApplication::processEvents();  // laid out, as the event loop does before the user sees it
    auto* area = part<QScrollArea>(f, "pageArea");
    auto* quit = part<QPushButton>(f, "Command7");
    QWidget* viewport = area->viewport();
    const auto inView = [&](const QWidget* w) {
        const QRect box(w->mapTo(viewport, QPoint(0, 0)), w->size());
        return viewport->rect().contains(box);
    };
    ASSERT_FALSE(inView(quit)) << "終　了 stands beyond the right edge";
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_TRUE(across->isVisible() && down->isVisible());
    // The user clicks into the bars' grooves, beyond their sliders, until they stop moving.
    for (QScrollBar* bar : {across, down}) {
        const QPoint end = bar->orientation() == Qt::Horizontal ? QPoint(bar->width() - 20, bar->height() / 2)
                                                                  : QPoint(bar->width() / 2, bar->height() - 20);
        for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i) QTest::mouseClick(bar, Qt::LeftButton, {}, end);
        EXPECT_EQ(bar->value(), bar->maximum());
    }
    const QTableView* calendar = gridView(f, "Grid2");
    EXPECT_TRUE(viewport->rect().contains(calendar->mapTo(viewport, QPoint(0, calendar->height() - 1)))) << "the calendar's lowest rows are in view";
    const auto note = page(f).runs().back();
    EXPECT_LE(part<ui::TextSurface>(f, "surface")->mapTo(viewport, QPoint(0, note.y + page(f).lineHeight())).y(), viewport->height())
        << "and the note under it";
    down->setValue(0);
    EXPECT_TRUE(inView(quit));
    QTest::mouseClick(quit, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

// Whether a cell of a grid is wholly in view: within the grid's own view and within the page's
// scroll area, as the window shows it.
bool cellInView(const ui::Form1& f, const char* gridName, int row, int col) {
    const QTableView* view = gridView(f, gridName);
    const QRect cell = view->visualRect(view->model()->index(row - 1, col - 1));
    if (!view->viewport()->rect().contains(cell)) return false;
    QWidget* page = part<QScrollArea>(f, "pageArea")->viewport();
    return page->rect().contains(QRect(view->viewport()->mapTo(page, cell.topLeft()), cell.size()));
}

// Restored, the window is smaller than the page: after a search, and after every arrow key, the
// day selected is in view, the grid and the page scrolled as far as it takes.
TEST(SmallWindow, TheFoundDayAndTheKeysDayAreInView) {
    ui::Form1 f(nullptr, ui::Zoom{1.0});
    f.startUp();
    f.showNormal();
    f.resize(688, 337);  // the restored window's size
    QCoreApplication::processEvents();
    struct Row {
        const char* search;
        int day, column;
    };
    const Row rows[] = {
        {"天正十年十二月三十日", 30, 12},  // the far right of the grid, at its foot
        {"天正十年一月一日", 1, 1},        // and back at its top left
        {"大宝三年十二月二十九日", 29, 13},  // a leap month's year: the thirteenth column
    };
    for (const Row& row : rows) {
        makeActive(f);
        searchFor(f, u8(row.search));
        ASSERT_EQ(selectedDays(f), (std::vector<std::pair<int, int>>{{row.day, row.column}}));
        EXPECT_TRUE(cellInView(f, "Grid2", row.day, row.column)) << row.search;
    }
    searchFor(f, u8("天正十年一月一日"));
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Up, Qt::Key_Home}) {  // to 12月1日, 11月29日, 1月29日
        QTest::keyClick(gridView(f, "Grid2"), key);
        for (int i = 0; i < 28 && key != Qt::Key_Up; ++i) QTest::keyClick(gridView(f, "Grid2"), Qt::Key_Down);
        const auto [day, column] = selectedDays(f).front();
        EXPECT_TRUE(cellInView(f, "Grid2", day, column)) << day << " of column " << column;
    }
}

// A year step shows the calendar from its first month, wherever the year before was scrolled to;
// the same page drawn again (the ユリウス暦 box) stays where it was.
TEST(SmallWindow, AYearStepShowsTheFirstMonth) {
    ui::Form1 f(nullptr, ui::Zoom{1.0});
    f.startUp();
    f.showNormal();
    f.resize(688, 337);
    QCoreApplication::processEvents();
    makeActive(f);
    searchFor(f, u8("天正十年十二月三十日"));
    QScrollBar* across = gridView(f, "Grid2")->horizontalScrollBar();
    ASSERT_GT(across->value(), 0);
    part<QCheckBox>(f, "julianBox")->click();
    EXPECT_GT(across->value(), 0) << "the same page";
    part<QCheckBox>(f, "julianBox")->click();
    action(f, "mnu1go")->trigger();
    EXPECT_EQ(across->value(), 0);
    EXPECT_TRUE(cellInView(f, "Grid2", 1, 1)) << "its first day is in view";
    const QWidget* captions = gridView(f, "Grid2")->horizontalHeader();
    EXPECT_GE(captions->mapTo(part<QScrollArea>(f, "pageArea")->viewport(), QPoint(0, 0)).y(), 0) << "and 1月 above it";
}

// The page that a window shows, in a form that two windows can be compared by.
struct Page {
    std::vector<ui::PrintedRun> runs;
    std::vector<QString> calendar;  // Grid2's cells, when the calendar is shown
    bool operator==(const Page&) const = default;
};

Page pageOf(const ui::Form1& f) {
    Page shown{page(f).runs(), {}};
    if (f.view() == View::calendar) {
        const ui::Grid* calendar = grid(f, "Grid2");
        for (int r = 0; r < calendar->Rows(); ++r)
            for (int c = 0; c < calendar->Cols(); ++c) shown.calendar.push_back(calendar->cell(r, c));
    }
    return shown;
}

// What the window should show after a run of commands, kept by the test.
struct Expected {
    int year = 701;
    View view = View::calendar;
    QString status;
    std::vector<std::pair<int, int>> selection;
    // The calendar that the chronology was opened from, and its day clicked or selected, for Alt+←.
    std::optional<int> backYear;
    std::optional<std::pair<int, int>> backDay;

    // A new page. The chronology opened from the calendar says how to go back; `day` is the
    // calendar's cell that its click was on or that was selected, if a day.
    void page(int newYear, View newView, std::optional<std::pair<int, int>> day = std::nullopt) {
        const bool fromCalendar = view == View::calendar && newView == View::chronology;
        if (fromCalendar) {
            backYear = year;
            backDay = day ? day : selection.empty() ? std::nullopt : std::optional(selection.front());
            if (backDay && !model::dayInColumn(year, backDay->second, backDay->first)) backDay.reset();
        } else if (newView == View::calendar) {
            backYear.reset();
        }
        year = qBound(data::firstYear, newYear, data::lastYear);
        view = newView;
        status = fromCalendar ? u8("Alt+← で%1年の暦に戻ります。Ctrl+J で年表の%1年の行を表示します。").arg(year) : QString();
        selection.clear();
    }
    // Alt+←: in the chronology opened from a calendar, that calendar with its day selected and
    // converted.
    void back() {
        if (!backYear || view != View::chronology) return;
        const auto day = backDay;
        page(*backYear, View::calendar);
        if (!day) return;
        selection = {*day};
        status = u8(model::describe(*model::dayInColumn(year, day->second, day->first)));
    }
};

// Thousands of random commands from a fixed seed, as a user gives them: menu entries clicked with
// the mouse, keys, clicks in either grid, searches typed and entered, and the pointer left
// resting somewhere (on a menu entry, too). After each, the window shows the year and view it
// should, the status line and the calendar's selection say what they should, and the page is the
// one drawn afresh for that year and view.
TEST_F(NavigationTest, RandomCommandsAlwaysLeaveASoundPage) {
    ui::Form1 fresh(nullptr, ui::Zoom{1.0});
    fresh.startUp();
    fresh.hide();  // out of the pointer's way
    makeActive(*form);
    std::mt19937 random(20261220);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<>(from, to)(random); };

    struct Menu {
        const char* name;
        int step;  // 0: 年表
    };
    const Menu menus[] = {{"mnu100back", -100}, {"mnu10back", -10}, {"mnu1back", -1}, {"mnu1go", 1},
                          {"mnu10go", 10},      {"mnu100go", 100},  {"mnunenhyou", 0}};
    struct Key {
        QKeyCombination keys;
        int step;             // 0: none
        std::optional<int> to;  // a fixed year
        bool chronology;
        bool back = false;
    };
    const Key keys[] = {
        {Qt::CTRL | Qt::Key_Left, -1, {}, false},  {Qt::CTRL | Qt::Key_Right, 1, {}, false},
        {QKeyCombination(Qt::Key_PageUp), -10, {}, false}, {QKeyCombination(Qt::Key_PageDown), 10, {}, false},
        {Qt::CTRL | Qt::Key_PageUp, -100, {}, false}, {Qt::CTRL | Qt::Key_PageDown, 100, {}, false},
        {Qt::CTRL | Qt::Key_Home, 0, data::firstYear, false}, {Qt::CTRL | Qt::Key_End, 0, data::lastYear, false},
        {Qt::CTRL | Qt::Key_T, 0, {}, true},      {Qt::ALT | Qt::Key_Left, 0, {}, false, true},
    };
    const char* searches[] = {"天正十年六月二日", "建武三年", "天正", "元弘三年五月晦日", "J1582-06-21", "大宝三年閏四月一日",
                              "1582-02-30", "天正二十年", "2000", "天昭十年", "元禄十五年十二月十四日", "1350"};
    QMenuBar* bar = form->menuBar();
    QAction* const barEntries[] = {action("mnuend"), action("mnu100back"), action("mnu10back"), action("mnu1back"),
                                   action("mnu1go"), action("mnu10go"), action("mnu100go"), action("mnunenhyou")};

    action("firstYear")->trigger();
    action("mnu1go")->trigger();
    action("mnu1go")->trigger();
    action("mnu1go")->trigger();
    Expected expected;
    for (int i = 0; i < 3000; ++i) {
        const int command = pick(0, 11);
        std::string what;
        if (command <= 2) {
            const Menu& menu = menus[pick(0, 6)];
            what = menu.name;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action(menu.name)).center());
            if (menu.step == 0) expected.page(expected.year, View::chronology);
            else expected.page(expected.year + menu.step, View::calendar);
        } else if (command <= 4) {
            const Key& key = keys[pick(0, static_cast<int>(std::size(keys)) - 1)];
            what = QKeySequence(key.keys).toString().toStdString();
            if (QApplication::focusWidget() == part<QLineEdit>(*form, "searchField"))  // the user leaves the field first
                pressKey(QKeyCombination(Qt::Key_Escape));
            pressKey(key.keys);
            if (key.back) expected.back();
            else if (key.chronology) expected.page(expected.year, View::chronology);
            else expected.page(key.to.value_or(expected.year + key.step), View::calendar);
        } else if (command <= 7) {
            const bool chronology = form->view() == View::chronology;
            QTableView* view = gridView(chronology ? "Grid1" : "Grid2");
            const ui::Grid* shown = grid(chronology ? "Grid1" : "Grid2");
            const int row = pick(0, shown->Rows() - 1);
            const int col = pick(0, shown->Cols() - 1);
            what = "click (" + std::to_string(row) + ", " + std::to_string(col) + ")";
            clickCell(view, row, col);
            // A caption is no year and no day: its click changes nothing.
            const bool caption = row == 0 || (!chronology && col == 0);
            if (caption) what += ", a caption";
            else if (chronology) expected.page(row + data::kijun, View::calendar);
            else expected.page(expected.year, View::chronology, std::pair{row, col});
        } else if (command <= 9) {
            // A year or a date of its own, or one of the list.
            QString text;
            switch (pick(0, 2)) {
                case 0: text = QString::number(pick(680, 1890)); break;
                case 1: text = QStringLiteral("%1-%2-%3").arg(pick(698, 1873)).arg(pick(1, 12)).arg(pick(1, 31)); break;
                default: text = u8(searches[pick(0, static_cast<int>(std::size(searches)) - 1)]);
            }
            what = "search " + text.toStdString();
            searchFor(*form, text);
            const model::QueryResult result = model::findDate(text.toStdString());
            if (const auto* found = std::get_if<model::Found>(&result); found && !found->hasPage()) {
                expected.status = u8(found->description + "。" + model::messages::noPageAfterLunisolarYears());
            } else if (found) {
                expected.page(found->year, View::calendar);
                expected.status = u8(found->description);
                if (found->day) expected.selection = {{found->day->day, found->day->column}};
            } else {
                expected.status = u8(std::get<model::Message>(result).text);
            }
        } else {
            // The pointer comes to rest on a menu entry, the visible grid or the page.
            const int where = pick(0, 2);
            if (where == 0) {
                QAction* entry = barEntries[pick(0, 7)];
                what = "pointer on " + entry->text().toStdString();
                QTest::mouseMove(bar, bar->actionGeometry(entry).center());
            } else {
                QWidget* target = where == 1 ? static_cast<QWidget*>(gridView(form->view() == View::chronology ? "Grid1" : "Grid2"))
                                             : part<QWidget>(*form, "surface");
                what = "pointer on " + target->objectName().toStdString();
                QTest::mouseMove(target, QPoint(pick(0, target->width() - 1), pick(0, qMin(target->height(), 500) - 1)));
            }
        }
        const std::string step = "command " + std::to_string(i) + ": " + what;
        ASSERT_TRUE(form->isVisible()) << step;
        ASSERT_EQ(form->year(), expected.year) << step;
        ASSERT_EQ(form->view(), expected.view) << step;
        ASSERT_EQ(status(), expected.status) << step;
        ASSERT_EQ(selectedDays(*form), expected.selection) << step;
        fresh.find(QString::number(expected.year));
        if (expected.view == View::chronology) test::action(fresh, "mnunenhyou")->trigger();
        ASSERT_TRUE(pageOf(*form) == pageOf(fresh)) << step << ", year " << form->year();
    }
}

}  // namespace
}  // namespace nurukata::test
