// The page from the keyboard and the wheel: the arrows from day to day of the calendar, Tab out of
// either grid, Enter and Space on a chronology row, the menu keys over the keyboard's cell, and the
// wheel over the calendar, which scrolls only sideways.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "fixture.h"
#include "model/day.h"
#include "model/sentences.h"
#include "model/yearmodel.h"

namespace nurukata::test {
namespace {

class KeyboardTest : public Window {
protected:
    void SetUp() override { makeActive(*form); }
    static QString conversionOf(int year, int column, int day) { return u8(model::describe(*model::dayInColumn(year, column, day))); }
    static std::vector<std::pair<int, int>> only(int day, int column) { return {{day, column}}; }
};

// Down walks the whole year day by day, across every month's end, in the order of the core's day
// walk, and stops on its last day; Up walks it back and stops on its first. The status line
// converts every day on the way.
TEST_F(KeyboardTest, DownAndUpWalkTheYearDayByDay) {
    for (const int year : {703, 1582, 1872}) {  // a leap month; none; the last year
        showCalendar(year);
        QTableView* calendar = gridView("Grid2");
        ASSERT_EQ(QApplication::focusWidget(), calendar);
        const auto days = model::daysOf(year);
        QTest::keyClick(calendar, Qt::Key_Down);  // no day selected: the first one in view
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (i > 0) QTest::keyClick(calendar, Qt::Key_Down);
            ASSERT_EQ(selectedDays(*form), only(days[i].day, days[i].column)) << year << ", day " << i;
            ASSERT_EQ(status(), conversionOf(year, days[i].column, days[i].day)) << year << ", day " << i;
        }
        QTest::keyClick(calendar, Qt::Key_Down);
        EXPECT_EQ(selectedDays(*form), only(days.back().day, days.back().column)) << year << ": the year's last day stays";
        for (std::size_t i = days.size() - 1; i-- > 0;) {
            QTest::keyClick(calendar, Qt::Key_Up);
            ASSERT_EQ(selectedDays(*form), only(days[i].day, days[i].column)) << year << ", back to day " << i;
        }
        QTest::keyClick(calendar, Qt::Key_Up);
        EXPECT_EQ(selectedDays(*form), only(1, 1)) << year << ": the first day stays";
        EXPECT_EQ(form->year(), year) << "the arrows step no year";
    }
}

// Across the months a key keeps the day of the month where the next month has it, and takes that
// month's last day where it is shorter; nothing goes past the year's ends, and no key lands on a
// cell that holds no day.
TEST_F(KeyboardTest, SidewaysTheDayOrTheMonthsLastDay) {
    struct Row {
        const char* from;
        Qt::Key key;
        std::pair<int, int> to;  // (day, column)
        const char* why;
    };
    const Row rows[] = {
        {"天正十年一月三十日", Qt::Key_Right, {29, 2}, "month 2 of 1582 has 29 days: its last"},
        {"天正十年二月二十九日", Qt::Key_Down, {1, 3}, "from a month's last day to the next month's first"},
        {"天正十年三月一日", Qt::Key_Up, {29, 2}, "from the first day to the month before's last"},
        {"天正十年十二月三十日", Qt::Key_Left, {29, 11}, "month 11 has 29 days"},
        {"天正十年十二月三十日", Qt::Key_Right, {30, 12}, "no leap month: column 13 is blank, and the key stays"},
        {"天正十年十二月三十日", Qt::Key_Down, {30, 12}, "the year's last day"},
        {"天正十年一月一日", Qt::Key_Left, {1, 1}, "the first month"},
        {"天正十年一月一日", Qt::Key_Up, {1, 1}, "the year's first day"},
        {"天正十年六月十五日", Qt::Key_Home, {15, 1}, "Home: the first month"},
        {"天正十年六月十五日", Qt::Key_End, {15, 12}, "End: the last month"},
        {"大宝三年閏四月三十日", Qt::Key_Left, {29, 4}, "from the leap month to month 4, of 29 days"},
        {"大宝三年四月二十九日", Qt::Key_Down, {1, 5}, "on to the leap month"},
        {"大宝三年四月二十九日", Qt::Key_Right, {29, 5}, "the leap month beside it"},
    };
    for (const Row& row : rows) {
        searchFor(*form, u8(row.from));
        const int year = form->year();
        QTest::keyClick(gridView("Grid2"), row.key);
        EXPECT_EQ(selectedDays(*form), only(row.to.first, row.to.second)) << row.from << ": " << row.why;
        EXPECT_EQ(status(), conversionOf(year, row.to.second, row.to.first)) << row.from << ": " << row.why;
    }
}

// Tab and Shift+Tab leave the grid for another control, and the grid's cell stays where it was.
TEST_F(KeyboardTest, TabLeavesEitherGrid) {
    for (const View view : {View::calendar, View::chronology}) {
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            searchFor(*form, u8("天正十年六月二日"));
            if (view == View::chronology) pressKey(Qt::CTRL | Qt::Key_J);
            QTableView* shown = gridView(view == View::calendar ? "Grid2" : "Grid1");
            ASSERT_EQ(QApplication::focusWidget(), shown);
            const QModelIndex before = shown->currentIndex();
            QTest::keyClick(shown, Qt::Key_Tab, modifiers);
            EXPECT_NE(QApplication::focusWidget(), shown) << (view == View::calendar ? "calendar" : "chronology");
            EXPECT_EQ(shown->currentIndex(), before);
            EXPECT_EQ(form->year(), 1582);
            EXPECT_EQ(form->view(), view);
        }
    }
}

// Enter, Return and Space on a chronology row open its year, as a click on it does; with no row
// chosen yet, the first key takes the top row in view.
TEST_F(KeyboardTest, EnterOrSpaceOnAChronologyRowOpensItsYear) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        showCalendar(1582);
        pressKey(Qt::CTRL | Qt::Key_J);
        QTableView* chronology = gridView("Grid1");
        QTest::keyClick(chronology, Qt::Key_Down);
        QTest::keyClick(chronology, key);
        EXPECT_EQ(form->view(), View::calendar) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(form->year(), 1583) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), gridView("Grid2")) << "the keyboard stays with the page";
    }
    showChronology(1582);  // nothing selected; the rows where the chronology was left
    QTableView* chronology = gridView("Grid1");
    const int top = grid("Grid1")->rowsInView().first;
    chronology->setFocus();
    QTest::keyClick(chronology, Qt::Key_Down);
    QTest::keyClick(chronology, Qt::Key_Return);
    EXPECT_EQ(form->year(), top + 697);
}

// Shift+F10 and the menu key open the right-click menu of the cell the keyboard is on.
TEST_F(KeyboardTest, MenuKeysOpenTheMenuOfTheKeyboardsCell) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QKeyCombination keys[] = {Qt::SHIFT | Qt::Key_F10, QKeyCombination(Qt::Key_Menu)};
    for (const QKeyCombination key : keys) {
        searchFor(*form, u8("天正十年六月二日"));
        QTest::keyClick(gridView("Grid2"), Qt::Key_Down);  // to 6月3日
        pressKey(key);
        auto* menu = part<QMenu>(*form, "calendarMenu");
        ASSERT_TRUE(menu != nullptr && menu->isVisible()) << QKeySequence(key).toString().toStdString();
        choose(menu, "copyDay");
        EXPECT_EQ(clipboard->text(), conversionOf(1582, 6, 3));

        pressKey(Qt::CTRL | Qt::Key_J);
        pressKey(key);
        menu = part<QMenu>(*form, "chronologyMenu");
        ASSERT_TRUE(menu != nullptr && menu->isVisible());
        choose(menu, "copyYear");
        EXPECT_TRUE(clipboard->text().startsWith(u8("1582\t壬午\t"))) << clipboard->text().toStdString();
        EXPECT_EQ(form->view(), View::chronology);
    }
}

void turnWheel(QWidget* widget, int degrees) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// The calendar has only a horizontal scroll bar: the wheel turns it, down to the right. The
// chronology's wheel scrolls its rows, as everywhere.
TEST_F(KeyboardTest, TheWheelScrollsTheCalendarSideways) {
    showCalendar(1582);
    QScrollBar* across = gridView("Grid2")->horizontalScrollBar();
    ASSERT_EQ(across->value(), 0);
    turnWheel(gridView("Grid2")->viewport(), -15);
    EXPECT_GT(across->value(), 0) << "down: to the right";
    turnWheel(gridView("Grid2")->viewport(), 15);
    EXPECT_EQ(across->value(), 0) << "up: back";

    showChronology(1582);
    QScrollBar* down = gridView("Grid1")->verticalScrollBar();
    const int before = down->value();
    turnWheel(gridView("Grid1")->viewport(), -15);
    EXPECT_GT(down->value(), before);
}

}  // namespace
}  // namespace nurukata::test
