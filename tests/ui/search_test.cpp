// Finding a date in the window: the search field, the status line, tooltips, Julian dates and
// the keyboard, driven as a user would.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "data/rules.h"
#include "fixture.h"
#include "model/convert.h"

namespace nurukata::test {
namespace {

class SearchTest : public Window {
protected:
    // Types into the search field and presses Enter.
    static void type(const char* text) {
        form->searchField->setText(u8(text));
        QTest::keyClick(form->searchField, Qt::Key_Return);
    }
    static QString status() { return form->statusBar()->currentMessage(); }
    // The selected cell of the calendar: (day, column).
    static std::pair<int, int> selectedDay() {
        const QModelIndex at = form->Grid2->view()->currentIndex();
        return {at.row() + 1, at.column() + 1};
    }
};

TEST_F(SearchTest, TheFieldStandsAtTheRightOfTheMenuBar) {
    EXPECT_EQ(form->menuBar()->cornerWidget(Qt::TopRightCorner), form->searchField->parentWidget());
    EXPECT_EQ(form->menuBar()->actions().size(), 8) << "the eight commands stay as they are";
}

TEST_F(SearchTest, AJapaneseOrWesternDateOpensItsDay) {
    struct Row {
        const char* input;
        int year;
        std::pair<int, int> cell;  // (day, column)
        const char* status;
    };
    const Row rows[] = {
        {"天正十年六月二日", 1582, {2, 6},
         "天正10年（壬午）6月2日（戊子）= グレゴリオ暦 1582年7月1日（木）= ユリウス暦 1582年6月21日（JDN 2299055）、宣明暦"},
        {"1582-07-01", 1582, {2, 6}, nullptr},
        {"J1582-06-21", 1582, {2, 6}, nullptr},
        {"元弘三年五月二十二日", 1333, {22, 6}, nullptr},  // 1333 has a leap month after month 2
        {"大宝三年閏四月一日", 703, {1, 5}, nullptr},
        {"元禄十五年十二月十四日", 1702, {14, 13}, nullptr},  // and 1702 after month 8
    };
    for (const Row& row : rows) {
        showChronology(1800);
        type(row.input);
        EXPECT_EQ(form->model.nen, row.year) << row.input;
        EXPECT_TRUE(form->Grid2->Visible()) << row.input << ": the calendar view";
        EXPECT_FALSE(form->Grid1->Visible());
        EXPECT_EQ(selectedDay(), row.cell) << row.input;
        if (row.status != nullptr) {
            EXPECT_EQ(status(), u8(row.status));
        }
        EXPECT_TRUE(status().contains(u8("グレゴリオ暦"))) << row.input;
        EXPECT_TRUE(form->statusBar()->isVisible()) << "the status line is shown";
    }
}

TEST_F(SearchTest, AnEraOrAYearOpensTheYear) {
    type("天正");
    EXPECT_EQ(form->model.nen, 1573);
    EXPECT_EQ(status(), u8(model::describeEra("天正").c_str()));
    type("1350");
    EXPECT_EQ(form->model.nen, 1350);
    EXPECT_TRUE(status().contains(u8("観応元年（北朝）・正平5年（南朝）"))) << status().toStdString();
}

TEST_F(SearchTest, BadInputChangesNothingButTheMessage) {
    for (const char* input : {"天正二十一年", "天昭十年", "1582-02-30", "天正十年閏六月一日", "2000-01-01", ""}) {
        showChronology(1444);
        const auto runs = form->surface->runs();
        type(input);
        EXPECT_EQ(form->model.nen, 1444) << input;
        EXPECT_TRUE(form->Grid1->Visible()) << input;
        EXPECT_TRUE(form->surface->runs() == runs) << input;
        EXPECT_FALSE(status().isEmpty()) << input;
    }
    type("天正二十一年");
    EXPECT_EQ(status(), u8("天正は20年（1593年1月9日）まで"));
}

TEST_F(SearchTest, ToolTipsGiveTheDayAndTheYear) {
    showCalendar(1582);
    const auto* model = form->Grid2->view()->model();
    EXPECT_EQ(model->data(model->index(1, 5), Qt::ToolTipRole).toString(),
              u8(model::describe(*model::dayAt(1582, 6, 2)).c_str()));
    EXPECT_TRUE(form->Grid2->toolTipAt(30, 2).isEmpty()) << "month 2 of 1582 has 29 days";
    EXPECT_FALSE(form->Grid2->toolTipAt(30, 1).isEmpty()) << "month 1 has 30";
    EXPECT_TRUE(form->Grid2->toolTipAt(0, 3).isEmpty()) << "a caption";
    EXPECT_TRUE(form->Grid2->toolTipAt(1, 13).isEmpty()) << "no thirteenth month";
    EXPECT_EQ(form->Grid1->toolTipAt(885, 3), u8(model::describeYear(1582).c_str()));
    EXPECT_EQ(form->Grid1->toolTipAt(885, 0), form->Grid1->toolTipAt(885, 3)) << "the year's own cell too";
    EXPECT_TRUE(form->Grid1->toolTipAt(0, 2).isEmpty());
}

TEST_F(SearchTest, JulianDatesWhenAskedAndExactlyAsBeforeWhenNot) {
    showCalendar(1582);
    const auto gregorianRuns = form->surface->runs();
    const QString gregorianCell = calendarCell(2, 6);
    form->julianBox->setChecked(true);
    EXPECT_EQ(calendarCell(2, 6), u8("戊子  6 21"));
    EXPECT_EQ(form->surface->runs().back().text, u8("           ( 表内数字は1582年10月4日までユリウス暦、15日からグレゴリオ暦の月日 )"));
    showCalendar(701);
    EXPECT_EQ(calendarCell(1, 1), u8("乙亥  2 13")) << "17 February 701 was 13 February (Julian)";
    EXPECT_EQ(form->surface->runs().back().text, u8("           ( 表内数字はユリウス暦の月日 )"));
    showCalendar(1700);
    EXPECT_EQ(form->surface->runs().back().text, u8("           ( 表内数字は現行西暦（グレゴリオ暦）の月日 )"));
    showChronology(701);
    EXPECT_EQ(line(50), u8("                朔日干支　大小　ユリウス暦"));
    EXPECT_EQ(monthRow(0), u8("　 　  1 月　乙亥( 12 )　 29   701   2  13 "));
    showChronology(1582);
    EXPECT_EQ(line(50), u8("                朔日干支　大小　西暦（※）"));
    form->julianBox->setChecked(false);
    showCalendar(1582);
    EXPECT_TRUE(form->surface->runs() == gregorianRuns);
    EXPECT_EQ(calendarCell(2, 6), gregorianCell);
}

TEST_F(SearchTest, KeysRunTheMenusHandlers) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    struct Key {
        QKeyCombination keys;
        int from, to;
        bool chronology;
    };
    const Key keys[] = {
        {Qt::CTRL | Qt::Key_Right, 1500, 1501, false}, {Qt::CTRL | Qt::Key_Left, 1500, 1499, false},
        {QKeyCombination(Qt::Key_PageDown), 1500, 1510, false}, {QKeyCombination(Qt::Key_PageUp), 1500, 1490, false},
        {Qt::CTRL | Qt::Key_PageDown, 1500, 1600, false}, {Qt::CTRL | Qt::Key_PageUp, 1500, 1400, false},
        {Qt::CTRL | Qt::Key_Home, 1500, 698, false},    {Qt::CTRL | Qt::Key_End, 1500, 1872, false},
        {Qt::CTRL | Qt::Key_T, 1500, 1500, true},       {QKeyCombination(Qt::Key_PageDown), 1870, 1872, false},
    };
    for (const Key& k : keys) {
        showChronology(k.from);
        form->Grid1->view()->setFocus();
        QTest::keyClick(form, k.keys.key(), k.keys.keyboardModifiers());
        EXPECT_EQ(form->model.nen, k.to) << QKeySequence(k.keys).toString().toStdString();
        EXPECT_EQ(form->Grid1->Visible(), k.chronology) << QKeySequence(k.keys).toString().toStdString();
    }
    QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(form->searchField->hasFocus());
    bool printKey = false;
    for (const QAction* action : form->actions()) printKey |= action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_P);
    EXPECT_TRUE(printKey) << "Ctrl+P prints (through the print dialog, not opened here)";
}

}  // namespace
}  // namespace nurukata::test
