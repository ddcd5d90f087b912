// The solar terms and the day notes in the window: the corner mark on each term's day (and on
// paper), the tooltip that lists a day's notes, the 暦注 box and the list of the year's terms
// under the calendar (1582 under 宣明暦, 1860 under 天保暦), and the status line that names a term.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "fixture.h"
#include "model/day.h"
#include "model/solarterms.h"
#include "model/yearmodel.h"
#include "model/zassetsu.h"

namespace nurukata::test {
namespace {

class NotesTest : public Window {
protected:
    void TearDown() override { listTerms(false); }

    static QCheckBox* notesBox() { return part<QCheckBox>(*form, "notesBox"); }
    // Checks or clears the 暦注 box with the mouse.
    static void listTerms(bool on) {
        if (notesBox()->isChecked() != on) QTest::mouseClick(notesBox(), Qt::LeftButton);
        ASSERT_EQ(notesBox()->isChecked(), on);
    }
    // Every text printed under the note that names the grid's reckoning, top to bottom.
    static QStringList linesUnderTheGrid() {
        std::set<int> heights;
        for (const ui::PrintedRun& run : surface().runs())
            if (run.y > noteY) heights.insert(run.y);
        QStringList lines;
        for (int y : heights) lines << line(y);
        return lines;
    }
    static bool hasLine(const QString& text) { return linesUnderTheGrid().contains(text); }
    // Every run under the note: the list's entries stand in runs of their own.
    static QStringList runsUnderTheGrid() {
        QStringList texts;
        for (const ui::PrintedRun& run : surface().runs())
            if (run.y > noteY) texts << run.text;
        return texts;
    }
    // The cells of the year on screen that carry the corner mark, as (day, column).
    static std::set<std::pair<int, int>> markedCells() {
        std::set<std::pair<int, int>> cells;
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 13; ++c)
                if ((grid("Grid2")->marks(r, c) & ui::cellmark::corner) != 0) cells.emplace(r, c);
        return cells;
    }
    static constexpr int noteY = 520;
};

// The mark stands on exactly the days on which the core puts a term, and keeps each cell's text
// (the sweep of every cell in calendar_test.cpp). 立春 of 1582 is on 1月5日 (7 February); 1860,
// a year of 13 months, holds two: 1月13日 and 12月25日, 4 February of 1860 and of 1861.
TEST_F(NotesTest, TheCornerMarksEachTermsDay) {
    struct Row {
        int year;
        std::set<std::pair<int, int>> marked, unmarked;  // (day, column)
    };
    const Row rows[] = {
        {1582, {{5, 1}}, {{4, 1}, {6, 1}}},
        {1860, {{13, 1}, {25, 13}}, {{12, 1}}},
    };
    for (const Row& row : rows) {
        showCalendar(row.year);
        std::set<std::pair<int, int>> expected;
        for (const model::SolarTerm& term : model::termsWithin(row.year)) {
            const model::DayInfo day = *model::dayOf(term.days);
            expected.emplace(day.day, day.column);
        }
        const auto marked = markedCells();
        EXPECT_EQ(marked, expected) << row.year;
        EXPECT_GE(marked.size(), 23u) << row.year;
        for (const auto& cell : row.marked) EXPECT_EQ(marked.count(cell), 1u) << row.year << ": " << cell.first << " of " << cell.second;
        for (const auto& cell : row.unmarked) EXPECT_EQ(marked.count(cell), 0u) << row.year << ": " << cell.first << " of " << cell.second;
    }
}

// On paper as on screen (both draw a cell alike): the corner of a term's day is filled, and
// the same corner of the day before is not.
TEST_F(NotesTest, TheMarkIsDrawn) {
    showCalendar(1582);
    const ui::Grid& calendar = *grid("Grid2");
    const QSize size = calendar.printSize(1, 30);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        calendar.print(painter, QPoint(0, 0), 1, 30);
    }
    // Inside the top right corner of a cell of column 1, in page pixels.
    const auto cornerOf = [&](int day) {
        int top = ui::pixelsFromTwips(calendar.RowHeight(0));
        for (int r = 1; r < day; ++r) top += ui::pixelsFromTwips(calendar.RowHeight(r));
        const int right = ui::pixelsFromTwips(calendar.ColWidth(0)) + ui::pixelsFromTwips(calendar.ColWidth(1));
        return QPoint(right - 4, top + 3);
    };
    const QColor marked = image.pixelColor(cornerOf(5));
    const QColor plain = image.pixelColor(cornerOf(4));
    EXPECT_GT(marked.green(), marked.red() + 60) << "a green corner on 立春";
    EXPECT_EQ(plain, QColor(Qt::white)) << "none on the day before";
}

// A day's tooltip: its conversion, which names the term with what is uncertain about it, then
// each of its notes on a line of its own; 六曜 last, with the remark that the calendars of the
// time did not print it.
TEST_F(NotesTest, TheTooltipListsTheDaysNotes) {
    const QString rokuyoRemark = u8("（六曜は当時の暦には記されず、後世の慣習を当てはめたもの）");
    struct Row {
        data::CivilDate date;
        const char* endOfConversion;
        QStringList notes;
        const char* why;
    };
    const Row rows[] = {
        {{1582, 2, 7}, "、宣明暦。立春（正月節）", {u8("節月 寅（立春から）"), u8("十二直 開"), u8("廿七宿 胃"), u8("六曜 大安") + rokuyoRemark},
         "立春 of 1582, 1月5日: the 直 of the day before repeats; four 宿 after 1月's 室"},
        {{1860, 2, 3}, "（年表では万延元年）。節分", {u8("節月 丑（小寒から）"), u8("十二直 建"), u8("廿八宿 婁"), u8("冬土用17日目"), u8("六曜 赤口") + rokuyoRemark},
         "節分 of 1860, a 丑 day in the month of 丑, which the conversion names; the last day of 冬土用"},
        {{1700, 7, 19}, "、貞享暦。夏土用入", {u8("節月 未（小暑から）"), u8("十二直 破"), u8("廿八宿 危"), u8("六曜 先負") + rokuyoRemark},
         "元禄13年6月4日: 夏土用入, which the conversion names"},
        {{1700, 7, 21}, "、貞享暦", {u8("節月 未（小暑から）"), u8("十二直 成"), u8("廿八宿 壁"), u8("夏土用3日目"), u8("六曜 大安") + rokuyoRemark},
         "6月6日, a 卯 day: the days of 土用 after its first are in the notes only"},
        {{870, 8, 22}, "。処暑（7月中）", {u8("節月 申（立秋から）"), u8("十二直 成"), u8("没日"), u8("廿七宿 婁"), u8("六曜 赤口") + rokuyoRemark},
         "a 中気 of 宣明暦 at midnight exactly, its own day a 没日"},
        {{1848, 2, 5}, "。立春（正月節）（頒暦の日付による（計算上は前日の23時57分））",
         {u8("節月 寅（立春から）"), u8("十二直 開"), u8("廿八宿 氐"), u8("六曜 先勝") + rokuyoRemark}, "the issued 立春 of 1848"},
        {{1202, 12, 23}, "。冬至（11月中）（朔旦冬至とするため、計算上の前日（閏10月29日）から移した）",
         {u8("節月 子（大雪から）"), u8("十二直 危"), u8("廿七宿 斗"), u8("六曜 大安") + rokuyoRemark},
         "建仁2年11月1日, the 朔旦冬至 as issued: a 未 day in 子, 11月 beginning at 斗"},
        {{859, 3, 7}, "。驚蟄（2月節）（改暦期で暦法が定かでない（五紀暦では翌日））",
         {u8("節月 卯（驚蟄から）、五紀暦では寅（立春から）"), u8("十二直 平、五紀暦では定"), u8("五紀暦では没日"), u8("廿七宿 女"),
          u8("六曜 先勝") + rokuyoRemark},
         "1月25日, a 午 day: 平 in 卯, 定 in 寅; 24 after 室; 大衍暦 beside 五紀暦, which puts the 節 a day later"},
    };
    for (const Row& row : rows) {
        const model::DayInfo day = *model::dayOf(data::daysFromCivil(row.date.year, row.date.month, row.date.day));
        showCalendar(day.year);
        QStringList tip = grid("Grid2")->toolTipAt(day.day, day.column).split(u'\n');
        ASSERT_GE(tip.size(), 2) << row.why;
        EXPECT_EQ(tip.takeFirst(), u8(model::describe(day))) << row.why;
        EXPECT_EQ(tip, row.notes) << row.why;
        EXPECT_TRUE(u8(model::describe(day)).endsWith(u8(row.endOfConversion))) << row.why;
    }
}

// The status line names the term of the day found, and of the day the keyboard moves to.
TEST_F(NotesTest, TheStatusLineNamesTheTerm) {
    searchFor(*form, u8("天正十年一月五日"));
    EXPECT_TRUE(status().endsWith(u8("、宣明暦。立春（正月節）"))) << status().toStdString();
    searchFor(*form, u8("天正十年一月四日"));
    EXPECT_TRUE(status().endsWith(u8("、宣明暦"))) << "no term on the day before";
    QTest::keyClick(gridView("Grid2"), Qt::Key_Down);
    EXPECT_TRUE(status().endsWith(u8("、宣明暦。立春（正月節）"))) << status().toStdString();
}

// Without the box a line names the mark; with it the list follows: each term that falls in the
// year with its lunisolar and Western dates, in the ユリウス暦 box's reckoning, and how far the
// system's winter solstice lay from the sun's where it lay half a day or more from it.
TEST_F(NotesTest, TheListOfTheYearsTerms) {
    const QString marked = u8("右上に三角の日: 二十四節気");
    showCalendar(1582);
    EXPECT_EQ(linesUnderTheGrid(), QStringList{marked + u8("（一覧は「暦注」にチェック）")});

    listTerms(true);
    EXPECT_EQ(form->year(), 1582) << "the same page, drawn again";
    EXPECT_TRUE(hasLine(marked + u8("。宣明暦（平気）による。西暦はグレゴリオ暦")));
    const QStringList entries = runsUnderTheGrid().filter(QRegularExpression(u8("^\\S+ (閏)?\\d+月\\d+日（")));
    const auto terms = static_cast<qsizetype>(model::termsWithin(1582).size());
    EXPECT_EQ(entries.size(), terms + static_cast<qsizetype>(model::zassetsuOf(1582).size())) << "the terms, then the 雑節";
    EXPECT_TRUE(hasLine(u8("雑節（土用と彼岸は入りの日）")));
    EXPECT_EQ(entries[terms], u8("春社 2月19日（1582年3月23日）")) << "the first 雑節 of the year";
    EXPECT_EQ(entries.back(), u8("冬土用入 12月27日（1583年1月20日）"));
    EXPECT_EQ(entries.front(), u8("立春 1月5日（1582年2月7日）")) << "the first term of the year";
    EXPECT_EQ(entries[terms - 1], u8("大寒 12月30日（1583年1月23日）")) << "and the last term, in January 1583";
    EXPECT_TRUE(runsUnderTheGrid().contains(u8("霜降 9月28日（1582年10月24日）")));
    EXPECT_TRUE(hasLine(u8("宣明暦の冬至は、天文学上の冬至より約1.5日遅い（現代の理論による）")));

    QTest::mouseClick(part<QCheckBox>(*form, "julianBox"), Qt::LeftButton);
    EXPECT_TRUE(hasLine(marked + u8("。宣明暦（平気）による。西暦は1582年10月4日までユリウス暦、15日からグレゴリオ暦")));
    EXPECT_TRUE(runsUnderTheGrid().contains(u8("立春 1月5日（1582年1月28日）"))) << "Julian before the reform";
    EXPECT_TRUE(runsUnderTheGrid().contains(u8("霜降 9月28日（1582年10月24日）"))) << "Gregorian from 15 October";
    QTest::mouseClick(part<QCheckBox>(*form, "julianBox"), Qt::LeftButton);

    showCalendar(1860);
    EXPECT_TRUE(hasLine(marked + u8("。天保暦（定気）による。西暦はグレゴリオ暦")));
    EXPECT_TRUE(runsUnderTheGrid().contains(u8("立春 1月13日（1860年2月4日）")));
    EXPECT_TRUE(runsUnderTheGrid().contains(u8("立春 12月25日（1861年2月4日）"))) << "a year of 13 months holds two";
    EXPECT_EQ(linesUnderTheGrid().filter(u8("冬至は")).size(), 0) << "天保暦 placed its terms by the true sun";

    // 天保暦's first list in 天保14年's last months: only the 立春 it puts on another day is marked.
    showCalendar(1843);
    EXPECT_TRUE(hasLine(u8("＊改暦期で暦法が定かでない（冬至から）: 天保暦では立春が前日、ほかは同じ日")));
    EXPECT_EQ(runsUnderTheGrid().filter(QRegularExpression(u8("^立春＊ |^冬至＊ |^小寒＊ |^大寒＊ "))).size(), 1);
    EXPECT_EQ(runsUnderTheGrid().filter(QRegularExpression(u8("^立春＊ 12月\\d+日（1844年2月6日）"))).size(), 1);
    // 建仁2年: the 朔旦冬至 where the issued calendar put it.
    showCalendar(1202);
    EXPECT_TRUE(runsUnderTheGrid().contains(u8("冬至＊ 11月1日（1202年12月23日）")));
    EXPECT_TRUE(hasLine(u8("＊冬至（11月1日）: 朔旦冬至とするため、計算上の前日（閏10月29日）から移した")));

    showCalendar(1848);
    EXPECT_TRUE(runsUnderTheGrid().contains(u8("立春＊ 1月1日（1848年2月5日）"))) << "marked as uncertain";
    EXPECT_TRUE(hasLine(u8("＊立春（1月1日）: 頒暦の日付による（計算上は前日の23時57分）")));

    listTerms(false);
    EXPECT_EQ(linesUnderTheGrid(), (QStringList{u8("2月28日（グレゴリオ暦 1848年4月1日）嘉永に改元"), marked + u8("（一覧は「暦注」にチェック）")}));
}

// Stepping from year to year with the list, the page keeps the height of the longest page shown
// since the box was checked (lists differ by a few lines), so that it does not grow and shrink at
// every step; a year shown again is printed as it was; without the list the page is as short as
// before.
TEST_F(NotesTest, TheListKeepsThePageStillFromYearToYear) {
    auto* page = part<ui::TextSurface>(*form, "surface");
    showCalendar(1300);
    const int without = page->minimumHeight();
    listTerms(true);
    const std::vector<ui::PrintedRun> first = page->runs();
    int tallest = page->minimumHeight();
    EXPECT_GT(tallest, without);
    std::set<int> heights;
    for (int year = 1301; year <= 1320; ++year) {
        action("mnu1go")->trigger();
        ASSERT_EQ(form->year(), year);
        EXPECT_GE(page->minimumHeight(), tallest) << year;
        tallest = page->minimumHeight();
        heights.insert(surface().runs().back().y);
    }
    showCalendar(1300);
    listTerms(true);
    EXPECT_EQ(page->minimumHeight(), tallest) << "the room of the longest page";
    EXPECT_GT(heights.size(), 1u) << "lists of other lengths";
    EXPECT_EQ(page->runs(), first) << "1300 printed as it was";
    listTerms(false);
    EXPECT_EQ(page->minimumHeight(), without);
}

// In every year the list stays on the page: no text passes the grid's right edge or runs into
// the text beside it, and the window can scroll to the last line.
TEST_F(NotesTest, EveryYearsListFitsThePage) {
    listTerms(true);
    action("firstYear")->trigger();
    const int pageRight = 770;
    for (int year = data::firstYear; year <= data::lastYear; ++year, action("mnu1go")->trigger()) {
        ASSERT_EQ(form->year(), year);
        std::map<int, std::vector<std::pair<int, int>>> spans;  // each line's runs, left and right
        int bottom = 0;
        for (const ui::PrintedRun& run : surface().runs()) {
            if (run.y <= noteY) continue;
            const int right = run.x + surface().textWidth(run.text);
            ASSERT_LE(right, pageRight) << year << ": " << run.text.toStdString();
            spans[run.y].emplace_back(run.x, right);
            bottom = std::max(bottom, run.y + surface().lineHeight());
        }
        for (auto& [y, line] : spans) {
            std::sort(line.begin(), line.end());
            for (std::size_t i = 1; i < line.size(); ++i) ASSERT_LT(line[i - 1].second, line[i].first) << year << " at " << y;
        }
        ASSERT_GE(part<ui::TextSurface>(*form, "surface")->minimumHeight(), bottom) << year;
    }
}

}  // namespace
}  // namespace nurukata::test
