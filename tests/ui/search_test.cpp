// Finding a date in the window, driven as a user would: the search field with the pointer
// anywhere, the status line and the calendar's selection as the page changes, where the keyboard
// goes, tooltips, Julian dates, the keys and the help, copying, and the current year's row.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <functional>

#include "data/rules.h"
#include "model/query.h"
#include "model/sentences.h"

#include "fixture.h"
#include "keys.h"

namespace nurukata::test {
namespace {

class SearchTest : public Window {
protected:
    void SetUp() override { makeActive(*form); }
    static void type(const char* text) { searchFor(*form, u8(text)); }
    static QLineEdit* field() { return part<QLineEdit>(*form, "searchField"); }
    // The conversion of day `day` of the month in `column` of `year`, as the core gives it.
    static QString conversionOf(int year, int column, int day) { return u8(model::describe(*model::dayInColumn(year, column, day))); }
    static QString found(const char* input) { return u8(std::get<model::Found>(model::findDate(input)).description); }
};

TEST_F(SearchTest, TheFieldStandsAtTheRightOfTheMenuBar) {
    EXPECT_EQ(form->menuBar()->cornerWidget(Qt::TopRightCorner), field()->parentWidget());
    EXPECT_EQ(form->menuBar()->actions().size(), 8) << "the eight commands stay as they are";
}

TEST_F(SearchTest, AJapaneseOrWesternDateOpensItsDay) {
    struct Row {
        const char* input;
        int year;
        std::pair<int, int> cell;  // (day, column)
    };
    const Row rows[] = {
        {"天正十年六月二日", 1582, {2, 6}},
        {"1582-07-01", 1582, {2, 6}},
        {"J1582-06-21", 1582, {2, 6}},
        {"元弘三年五月二十二日", 1333, {22, 6}},  // 1333 has a leap month after month 2
        {"大宝三年閏四月一日", 703, {1, 5}},
        {"元禄十五年十二月十四日", 1702, {14, 13}},  // and 1702 after month 8
    };
    for (const Row& row : rows) {
        showChronology(1800);
        type(row.input);
        EXPECT_EQ(form->year(), row.year) << row.input;
        EXPECT_EQ(form->view(), View::calendar) << row.input;
        EXPECT_TRUE(grid("Grid2")->Visible());
        EXPECT_FALSE(grid("Grid1")->Visible());
        EXPECT_EQ(selectedDays(*form), (std::vector{row.cell})) << row.input;
        EXPECT_EQ(status(), conversionOf(row.year, row.cell.second, row.cell.first)) << row.input;
        EXPECT_TRUE(part<QWidget>(*form, "statusLine")->isVisible()) << "the status line is shown";
    }
}

TEST_F(SearchTest, AnEraOrAYearOpensTheYear) {
    type("天正");
    EXPECT_EQ(form->year(), 1573);
    EXPECT_EQ(status(), u8(model::describeEra("天正")));
    type("1350");
    EXPECT_EQ(form->year(), 1350);
    EXPECT_TRUE(status().contains(u8(model::describeYear(1350)))) << status().toStdString();
    EXPECT_TRUE(selectedDays(*form).empty()) << "a year selects no day";
}

TEST_F(SearchTest, BadInputChangesNothingButTheMessage) {
    for (const char* input : {"天正二十一年", "天昭十年", "1582-02-30", "天正十年閏六月一日", "10000-01-01", ""}) {
        showChronology(1444);
        const auto runs = surface().runs();
        type(input);
        EXPECT_EQ(form->year(), 1444) << input;
        EXPECT_EQ(form->view(), View::chronology) << input;
        EXPECT_TRUE(surface().runs() == runs) << input;
        EXPECT_EQ(status(), u8(std::get<model::Message>(model::findDate(input)).text)) << input;
        EXPECT_FALSE(status().isEmpty()) << input;
        EXPECT_EQ(QApplication::focusWidget(), field()) << input << ": the keyboard stays for a correction";
    }
}

// A day or a year after 1872 has no page: the page stays as it is, in either view, and the status
// line gives the conversion and says where the pages end.
TEST_F(SearchTest, ADateAfterTheLunisolarYearsLeavesThePageAsItIs) {
    const std::pair<void (*)(int), const char*> views[] = {{showChronology, "昭和20年8月15日"}, {showCalendar, "1945-08-15"},
                                                          {showCalendar, "大正元年"}, {showChronology, "2019"}};
    for (const auto& [show, input] : views) {
        show(1444);
        const View view = form->view();
        const auto runs = surface().runs();
        type(input);
        EXPECT_EQ(form->year(), 1444) << input;
        EXPECT_EQ(form->view(), view) << input;
        EXPECT_TRUE(surface().runs() == runs) << input << ": the page is drawn as it was";
        EXPECT_TRUE(selectedDays(*form).empty()) << input;
        EXPECT_EQ(status(), found(input) + u8("。暦のページは1872年までです")) << input;
    }
    type("明治六年一月二十八日");
    EXPECT_EQ(form->year(), 1872) << "the last day on a page";
    EXPECT_EQ(status(), found("明治六年一月二十八日"));
}

// The field keeps Return to itself: the menu bar that holds it would otherwise run the command
// under the pointer (or the one last clicked) as well.
TEST_F(SearchTest, EnterRunsNoMenuCommandUnderThePointer) {
    QMenuBar* bar = form->menuBar();
    for (const char* entry : {"mnu1go", "mnu100back", "mnunenhyou", "mnuend"}) {
        for (const bool clicked : {false, true}) {
            if (clicked && std::string_view(entry) == "mnuend") continue;  // clicked, it ends the program
            showCalendar(1500);
            const QPoint on = bar->actionGeometry(action(entry)).center();
            if (clicked) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, on);  // the pointer stays where it clicked
                makeActive(*form);
            } else {
                QTest::mouseMove(bar, on);  // resting, not clicking
            }
            ASSERT_TRUE(form->isVisible()) << entry;
            const int yearBefore = form->year();
            type("1600");
            EXPECT_TRUE(form->isVisible()) << entry;
            EXPECT_EQ(form->year(), 1600) << entry << (clicked ? " clicked" : " under the pointer") << ", before: " << yearBefore;
            EXPECT_EQ(form->view(), View::calendar) << entry;
            EXPECT_EQ(status(), found("1600")) << entry;
            if (!form->isVisible()) form->show();  // for the next entry's sake
        }
    }
}

// 698..700, which no era names, are counted by the reign of 文武天皇: a search of the year and one
// of a day in it name the year alike. The page keeps no header line for them.
TEST_F(SearchTest, AYearWithoutAnEraIsNamedAsItsDaysAre) {
    for (const char* text : {"699", "699-03-01", "文武天皇三年"}) {
        type(text);
        EXPECT_EQ(form->year(), 699) << text;
        EXPECT_TRUE(status().contains(u8("文武天皇3年"))) << text << ": " << status().toStdString();
        EXPECT_FALSE(status().contains(u8("元号なし"))) << text;
        EXPECT_EQ(header(), QString()) << "no header line";
    }
}

// Whatever moves the page to another year or view takes the status line and the selection with
// it; a search puts its own there. Each route starts from a found day.
TEST_F(SearchTest, StatusLineAndSelectionBelongToThePageOnScreen) {
    const auto key = [](QKeyCombination keys) { return [keys] { pressKey(keys); }; };
    const auto menu = [](const char* name) {
        return [name] { QTest::mouseClick(form->menuBar(), Qt::LeftButton, {}, form->menuBar()->actionGeometry(action(name)).center()); };
    };
    struct Route {
        const char* what;
        std::function<void()> go;
        const char* search;  // what the route searched for, if it did
        bool toChronology = false;  // the chronology opened from the calendar: the line says how to go back
    };
    const Route routes[] = {
        {"1年後", menu("mnu1go"), nullptr},
        {"100年前", menu("mnu100back"), nullptr},
        {"年表", menu("mnunenhyou"), nullptr, true},
        {"Ctrl+→", key(Qt::CTRL | Qt::Key_Right), nullptr},
        {"PageDown", key(QKeyCombination(Qt::Key_PageDown)), nullptr},
        {"Ctrl+PageUp", key(Qt::CTRL | Qt::Key_PageUp), nullptr},
        {"Ctrl+Home", key(Qt::CTRL | Qt::Key_Home), nullptr},
        {"Ctrl+End", key(Qt::CTRL | Qt::Key_End), nullptr},
        {"Ctrl+T", key(Qt::CTRL | Qt::Key_T), nullptr, true},
        {"Ctrl+J", key(Qt::CTRL | Qt::Key_J), nullptr, true},
        {"a click in the calendar", [] { clickCell(gridView("Grid2"), 10, 3); }, nullptr, true},
        {"年表, then a click in the chronology", [] { action("mnunenhyou")->trigger(); clickCell(gridView("Grid1"), 3, 1); }, nullptr},
        {"a search for a year", [] { type("建武三年"); }, "建武三年"},
        {"a search for an era", [] { type("天正"); }, "天正"},
        {"a search for a Western year", [] { type("1700"); }, "1700"},
    };
    for (const Route& route : routes) {
        type("天正十年六月二日");
        ASSERT_EQ(selectedDays(*form), (std::vector<std::pair<int, int>>{{2, 6}}));
        ASSERT_FALSE(status().isEmpty());
        route.go();
        const QString back = u8("Alt+← で1582年の暦に戻ります。Ctrl+J で年表の1582年の行を表示します。");
        EXPECT_EQ(status(), route.search != nullptr ? found(route.search) : route.toChronology ? back : QString()) << route.what;
        EXPECT_TRUE(selectedDays(*form).empty()) << route.what;
        if (form->view() == View::chronology) {
            action("mnu1go")->trigger();
            EXPECT_TRUE(selectedDays(*form).empty()) << route.what << ", back in the calendar";
        }
    }
    // The same page in the other reckoning keeps both: they still hold for it.
    type("天正十年六月二日");
    QTest::mouseClick(part<QCheckBox>(*form, "julianBox"), Qt::LeftButton);
    EXPECT_EQ(status(), found("天正十年六月二日"));
    EXPECT_EQ(selectedDays(*form), (std::vector<std::pair<int, int>>{{2, 6}}));
    QTest::mouseClick(part<QCheckBox>(*form, "julianBox"), Qt::LeftButton);
}

// The arrow keys move the calendar's selection from the found day; the status line follows it,
// and Ctrl+C copies the day now selected. (Where each key goes: keyboard_test.)
TEST_F(SearchTest, TheStatusLineFollowsTheSelectionMovedByKeys) {
    type("天正十年六月二日");
    QTableView* calendar = gridView("Grid2");
    struct Step {
        Qt::Key key;
        int day, column;
    };
    const Step steps[] = {{Qt::Key_Down, 3, 6}, {Qt::Key_Right, 3, 7}, {Qt::Key_Left, 3, 6}, {Qt::Key_Up, 2, 6}, {Qt::Key_Left, 2, 5}};
    for (const Step& step : steps) {
        QTest::keyClick(calendar, step.key);
        ASSERT_EQ(selectedDays(*form), (std::vector<std::pair<int, int>>{{step.day, step.column}}));
        EXPECT_EQ(status(), conversionOf(1582, step.column, step.day)) << step.day << " " << step.column;
    }
    EXPECT_EQ(form->year(), 1582) << "the arrows step no year";
    pressKey(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), conversionOf(1582, 5, 2)) << "Ctrl+C copies the day now selected";
}

// After Enter with a result the keyboard is with the calendar, at the found day, so the year
// keys step again; Esc in the field gives it back to the page; F1 lists every key.
TEST_F(SearchTest, KeyboardFocus) {
    type("天正十年六月二日");
    QTableView* calendar = gridView("Grid2");
    EXPECT_EQ(QApplication::focusWidget(), calendar);
    EXPECT_EQ(calendar->currentIndex().row() + 1, 2);
    EXPECT_EQ(calendar->currentIndex().column() + 1, 6);
    pressKey(Qt::CTRL | Qt::Key_Right);
    EXPECT_EQ(form->year(), 1583) << "Ctrl+→ steps the year";
    pressKey(Qt::CTRL | Qt::Key_Home);
    EXPECT_EQ(form->year(), 698) << "Ctrl+Home goes to the first year";

    for (const View view : {View::calendar, View::chronology}) {
        if (view == View::chronology) action("mnunenhyou")->trigger();
        pressKey(Qt::CTRL | Qt::Key_F);
        ASSERT_EQ(QApplication::focusWidget(), field());
        pressKey(QKeyCombination(Qt::Key_Escape));
        EXPECT_EQ(QApplication::focusWidget(), gridView(view == View::calendar ? "Grid2" : "Grid1"));
        EXPECT_EQ(form->view(), view) << "Esc changes nothing else";
    }
    // Moving to the other view keeps the keyboard with the page.
    clickCell(gridView("Grid1"), 200, 1);
    EXPECT_EQ(QApplication::focusWidget(), calendar);
}

// F1: every key, what the marks mean, the forms the field reads and the right-click commands.
TEST_F(SearchTest, F1ListsKeysMarksFormsAndMenus) {
    pressKey(QKeyCombination(Qt::Key_F1));
    auto* dialog = part<QDialog>(*form, "keysDialog");
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), u8("使い方"));
    const QString listed = part<QLabel>(*dialog, "keysList")->text();
    int commands = 0;
    for (const QList<QAction*>& actions : {form->menuBar()->actions(), form->actions()}) {
        for (const QAction* command : actions) {
            if (command->shortcut().isEmpty()) continue;
            ++commands;
            const QString keys = command->shortcut().toString(QKeySequence::NativeText).toHtmlEscaped();
            EXPECT_TRUE(listed.contains(QStringLiteral("<td>%1</td><td>%2</td>").arg(keys, command->text().toHtmlEscaped())))
                << keys.toStdString() << " " << command->text().toStdString();
        }
    }
    EXPECT_GE(commands, 15) << "the seven menus' keys and the window's own";
    for (const char* place : {"Enter（検索欄で）", "Esc（検索欄で）", "↑ / ↓（検索欄で）", "矢印キー（暦で）", "Enter / Space（年表で）",
                              "Tab / Shift+Tab", "Shift+F10 / メニューキー"})
        EXPECT_TRUE(listed.contains(u8(place))) << place;

    const QString help = part<QLabel>(*dialog, "pageHelp")->text();
    for (const char* mark : {"赤い枠", "点線の枠", "灰色の日", "右上の三角", "「*」（月の一覧）"}) EXPECT_TRUE(help.contains(u8(mark))) << mark;
    for (const ui::HelpRow& row : ui::searchForms())
        EXPECT_TRUE(help.contains(QString::fromStdU16String(std::u16string(row.what)).toHtmlEscaped()));
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());

    // Each right-click command, as its menu names it.
    showCalendar(1582);
    QMenu* calendarMenu = rightClick(gridView("Grid2"), 2, 6, "calendarMenu");
    calendarMenu->close();
    showChronology(1582);
    QMenu* chronologyMenu = rightClick(gridView("Grid1"), 885, 1, "chronologyMenu");
    chronologyMenu->close();
    for (const QMenu* menu : {calendarMenu, chronologyMenu}) {
        for (const QAction* entry : menu->actions()) {
            const QString caption = entry->text().section(u'（', 0, 0);  // without a key's note
            EXPECT_TRUE(help.contains(caption.toHtmlEscaped())) << caption.toStdString();
        }
    }
}

// Every example the help gives of a form is read by the field.
TEST(Help, EveryFormItShowsIsRead) {
    int examples = 0;
    for (const ui::HelpRow& row : ui::searchForms()) {
        for (const QString& example : QString::fromStdU16String(std::u16string(row.what)).split(u8("、"))) {
            ++examples;
            EXPECT_TRUE(std::holds_alternative<model::Found>(model::findDate(example.toStdString()))) << example.toStdString();
        }
    }
    EXPECT_GE(examples, 10);
}

TEST_F(SearchTest, ToolTipsGiveTheDayAndTheYear) {
    showCalendar(1582);
    const auto* model = gridView("Grid2")->model();
    EXPECT_TRUE(model->data(model->index(1, 5), Qt::ToolTipRole).toString().startsWith(conversionOf(1582, 6, 2) + u'\n'))
        << "the conversion, then the day's notes";
    const ui::Grid* calendar = grid("Grid2");
    EXPECT_TRUE(calendar->toolTipAt(30, 2).isEmpty()) << "month 2 of 1582 has 29 days";
    EXPECT_FALSE(calendar->toolTipAt(30, 1).isEmpty()) << "month 1 has 30";
    EXPECT_TRUE(calendar->toolTipAt(0, 3).isEmpty()) << "a caption";
    EXPECT_TRUE(calendar->toolTipAt(1, 13).isEmpty()) << "no thirteenth month";
    const ui::Grid* chronology = grid("Grid1");
    const QString span = u8(model::describeYear(1582));
    EXPECT_EQ(chronology->toolTipAt(885, 0), span) << "the year's own cell";
    EXPECT_EQ(chronology->toolTipAt(885, 1), span);
    EXPECT_TRUE(chronology->toolTipAt(0, 2).isEmpty());
}

// A 〃 names its emperor or era only where the entry's first year stands above it, which may be
// scrolled out of view: its tooltip names it. 1582 is 天正10年 under 正親町天皇 (1557–1586).
TEST_F(SearchTest, ADittoMarksToolTipNamesWhatItStandsFor) {
    showChronology(1582);
    QTableView* view = gridView("Grid1");
    view->scrollTo(view->model()->index(885 - 1, 0), QAbstractItemView::PositionAtTop);
    const ui::Grid* chronology = grid("Grid1");
    ASSERT_EQ(chronology->rowsInView().first, 885);
    const QString span = u8(model::describeYear(1582));
    ASSERT_TRUE(chronologyCell(885, 2).contains(u8("〃")) && chronologyCell(885, 3).contains(u8("〃")));
    EXPECT_EQ(chronology->toolTipAt(885, 2), u8("正親町天皇\n") + span);
    EXPECT_EQ(chronology->toolTipAt(885, 3), u8("天正(ﾃﾝｼｮｳ) 10年\n") + span);
    EXPECT_EQ(view->model()->data(view->model()->index(885 - 1, 2), Qt::ToolTipRole).toString(), chronology->toolTipAt(885, 3));
    // In 1350 both courts' columns: 崇光天皇 (北朝, 1348–1351) and 後村上天皇 (南朝, 1339–1367).
    EXPECT_EQ(chronology->toolTipAt(653, 2).section(u'\n', 0, 0), u8("崇光天皇（北朝）"));
    EXPECT_EQ(chronology->toolTipAt(653, 4).section(u'\n', 0, 0), u8("後村上天皇（南朝）"));
    EXPECT_EQ(chronology->toolTipAt(653, 5).section(u'\n', 0, 0), u8("正平(ｼｮｳﾍｲ) 5年"));
    EXPECT_EQ(chronology->toolTipAt(653, 3), u8(model::describeYear(1350))) << "観応元年 is no 〃";
}

TEST_F(SearchTest, JulianDatesWhenAskedAndExactlyAsBeforeWhenNot) {
    auto* julian = part<QCheckBox>(*form, "julianBox");
    showCalendar(1582);
    const auto gregorianRuns = surface().runs();
    const QString gregorianCell = calendarCell(2, 6);
    QTest::mouseClick(julian, Qt::LeftButton);
    ASSERT_TRUE(julian->isChecked());
    EXPECT_EQ(calendarCell(2, 6), u8("戊子  6 21"));
    EXPECT_EQ(line(520), u8("           ( 表内数字は1582年10月4日までユリウス暦、15日からグレゴリオ暦の月日 )"));
    showCalendar(701);
    EXPECT_EQ(calendarCell(1, 1), u8("乙亥  2 13")) << "17 February 701 was 13 February (Julian)";
    EXPECT_EQ(line(520), u8("           ( 表内数字はユリウス暦の月日 )"));
    EXPECT_EQ(line(534), u8("3月21日（ユリウス暦 701年5月3日）大宝に改元")) << "the change's Western date follows the box";
    showCalendar(1700);
    EXPECT_EQ(line(520), u8("           ( 表内数字は現行西暦（グレゴリオ暦）の月日 )"));
    showChronology(701);
    EXPECT_EQ(line(50), u8("                朔日干支　大小　ユリウス暦"));
    EXPECT_EQ(monthRow(0), u8("　 　  1 月　乙亥( 12 )　 29   701   2  13 "));
    showChronology(790);
    QString pageText;  // the lines under the month list, joined again where they wrap
    for (const ui::PrintedRun& run : surface().runs()) pageText += run.text.startsWith(u"  ") ? run.text.mid(2) : run.text;
    EXPECT_TRUE(pageText.contains(u8("*3月の朔日をユリウス暦 790年3月21日とする表もある"))) << "the month list's lines follow the box too";
    showChronology(1582);
    EXPECT_EQ(line(50), u8("                朔日干支　大小　西暦（※）"));
    QTest::mouseClick(julian, Qt::LeftButton);
    ASSERT_FALSE(julian->isChecked());
    showCalendar(1582);
    EXPECT_TRUE(surface().runs() == gregorianRuns);
    EXPECT_EQ(calendarCell(2, 6), gregorianCell);
}

TEST_F(SearchTest, KeysRunTheMenusHandlers) {
    struct Key {
        QKeyCombination keys;
        int from, to;
        View view;
    };
    const Key keys[] = {
        {Qt::CTRL | Qt::Key_Right, 1500, 1501, View::calendar}, {Qt::CTRL | Qt::Key_Left, 1500, 1499, View::calendar},
        {QKeyCombination(Qt::Key_PageDown), 1500, 1510, View::calendar}, {QKeyCombination(Qt::Key_PageUp), 1500, 1490, View::calendar},
        {Qt::CTRL | Qt::Key_PageDown, 1500, 1600, View::calendar}, {Qt::CTRL | Qt::Key_PageUp, 1500, 1400, View::calendar},
        {Qt::CTRL | Qt::Key_Home, 1500, 698, View::calendar},    {Qt::CTRL | Qt::Key_End, 1500, 1872, View::calendar},
        {Qt::CTRL | Qt::Key_T, 1500, 1500, View::chronology},     {QKeyCombination(Qt::Key_PageDown), 1870, 1872, View::calendar},
    };
    for (const Key& k : keys) {
        showChronology(k.from);
        pressKey(k.keys);
        EXPECT_EQ(form->year(), k.to) << QKeySequence(k.keys).toString().toStdString();
        EXPECT_EQ(form->view(), k.view) << QKeySequence(k.keys).toString().toStdString();
    }
    pressKey(Qt::CTRL | Qt::Key_F);
    EXPECT_TRUE(field()->hasFocus());
    pressKey(QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(action("print")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P)) << "Ctrl+P prints (its preview is tested with printing)";
}

// --- copying --------------------------------------------------------------------------------

// Ctrl+C copies the status line's conversion; in the field it copies the field's text as usual.
TEST_F(SearchTest, CtrlCCopiesTheConversion) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    type("天正十年六月二日");
    pressKey(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(clipboard->text(), conversionOf(1582, 6, 2));
    EXPECT_EQ(clipboard->text(), status());
    action("mnu1go")->trigger();
    clipboard->setText(QStringLiteral("before"));
    pressKey(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "the conversion went with its page";
    pressKey(Qt::CTRL | Qt::Key_F);  // selects the field's text
    pressKey(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(clipboard->text(), u8("天正十年六月二日"));
    pressKey(QKeyCombination(Qt::Key_Escape));
}

// A copy says so for a moment over the status line, which then shows its conversion again;
// where there was nothing to copy it says nothing.
TEST_F(SearchTest, ACopySaysSoForAMoment) {
    QStatusBar* bar = form->statusBar();
    type("天正十年六月二日");
    const QString conversion = status();
    pressKey(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(bar->currentMessage(), u8("コピーしました"));
    EXPECT_EQ(status(), conversion) << "the conversion stays beneath";
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->currentMessage().isEmpty(); }, 5000)) << "and the word goes";
    EXPECT_TRUE(part<QLabel>(*form, "statusText")->isVisible());

    QMenu* menu = rightClick(gridView("Grid2"), 3, 6, "calendarMenu");
    choose(menu, "copyDay");
    EXPECT_EQ(bar->currentMessage(), u8("コピーしました")) << "from a menu too";
    action("mnu1go")->trigger();
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << "a new page takes it away at once";
    pressKey(Qt::CTRL | Qt::Key_C);
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << "nothing to copy: nothing said";
}

TEST_F(SearchTest, TheCalendarsMenuCopiesADaysConversion) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Row {
        int year, day, column;
        const char* why;
    };
    const Row rows[] = {
        {1582, 2, 6, "本能寺"},
        {703, 30, 5, "the last day of a leap month"},
        {1872, 30, 12, "the last day of all, in 1873"},
    };
    for (const Row& row : rows) {
        showCalendar(row.year);
        QMenu* menu = rightClick(gridView("Grid2"), row.day, row.column, "calendarMenu");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(part<QAction>(*form, "copyDay")->isEnabled()) << row.why;
        choose(menu, "copyDay");
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(clipboard->text(), conversionOf(row.year, row.column, row.day)) << row.why;
        EXPECT_EQ(form->year(), row.year) << "the right button opens no other page";
        EXPECT_EQ(form->view(), View::calendar);
        EXPECT_TRUE(selectedDays(*form).empty()) << "nor selects";
    }
    // A cell that holds no day: there is nothing to copy.
    showCalendar(1582);
    QMenu* menu = rightClick(gridView("Grid2"), 30, 2, "calendarMenu");  // month 2 has 29 days
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(part<QAction>(*form, "copyDay")->isEnabled());
    menu->close();
}

TEST_F(SearchTest, TheChronologysMenuCopiesAYearAndFindsTheCurrentOne) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    showChronology(1582);
    QTableView* chronology = gridView("Grid1");
    QMenu* menu = rightClick(chronology, 885, 3, "chronologyMenu");
    ASSERT_NE(menu, nullptr);
    choose(menu, "copyYear");
    // The row's cells apart by tabs, each 〃 as the name it stands for and none padded, then the
    // year's first and last day.
    EXPECT_EQ(clipboard->text(), u8("1582\t壬午\t正親町天皇\t天正(ﾃﾝｼｮｳ) 10年\t") + u8(model::describeYear(1582)));
    struct Row {
        int row;
        const char* copied;  // before the year's span
        const char* why;
    };
    const Row rows[] = {
        {3, "700\t庚子\t文武天皇", "no era named yet; the empty columns left out"},
        {5, "702\t壬寅\t文武天皇\t大宝(ﾀｲﾎｳ) 2年", ""},
        {649, "1346\t丙戌\t光明天皇（北朝）\t貞和(ｼﾞｮｳﾜ) 2年\t後村上天皇（南朝）\t正平(ｼｮｳﾍｲ) 元年", "both courts, each 〃 named"},
        {696, "1393\t癸酉\t後小松天皇\t明徳(ﾒｲﾄｸ) 4年", "after the courts reunite: no court named"},
    };
    for (const Row& row : rows) {
        rightClick(chronology, row.row, 1, "chronologyMenu");
        choose(menu, "copyYear");
        EXPECT_EQ(clipboard->text(), u8(row.copied) + u'\t' + u8(model::describeYear(row.row + 697))) << row.why;
        EXPECT_FALSE(clipboard->text().contains(u8("〃"))) << row.row;
        for (const QString& cell : clipboard->text().split(u'\t')) EXPECT_EQ(cell, cell.trimmed()) << row.row;
    }
    showChronology(1350);

    // The menu's other entry scrolls the chronology to the current year's row.
    chronology->scrollToTop();
    menu = rightClick(chronology, 1, 1, "chronologyMenu");
    choose(menu, "currentYear");
    const auto [first, last] = grid("Grid1")->rowsInView();
    EXPECT_TRUE(first <= 653 && 653 <= last) << first << ".." << last;
    EXPECT_EQ(form->year(), 1350);
    EXPECT_EQ(form->view(), View::chronology);
}

// Showing the chronology leaves it where the user left it; Ctrl+J, from either view, brings the
// current year's row into view and marks it.
TEST_F(SearchTest, CtrlJShowsTheCurrentYearsRow) {
    showChronology(1700);
    QTableView* chronology = gridView("Grid1");
    chronology->scrollToTop();
    showChronology(1582);
    EXPECT_EQ(grid("Grid1")->rowsInView().first, 1) << "showing it does not scroll";
    for (const View from : {View::chronology, View::calendar}) {
        if (from == View::calendar) {
            showCalendar(1800);
            chronology->scrollToTop();
        }
        pressKey(Qt::CTRL | Qt::Key_J);
        EXPECT_EQ(form->view(), View::chronology);
        const int row = form->year() - 697;
        const auto [first, last] = grid("Grid1")->rowsInView();
        EXPECT_TRUE(first <= row && row <= last) << first << ".." << last;
        const QModelIndexList selected = chronology->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row() + 1, row);
    }
    // Once the year moves on, the row lit for the year before is no longer lit.
    pressKey(Qt::CTRL | Qt::Key_Right);
    pressKey(Qt::CTRL | Qt::Key_T);
    EXPECT_TRUE(chronology->selectionModel()->selectedIndexes().isEmpty());
}

}  // namespace
}  // namespace nurukata::test
