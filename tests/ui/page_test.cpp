// The year page: the header line of every kind of year, the month list, and the legend, read back
// from the text surface; then every year's month list against the core's month walk.

#include <gtest/gtest.h>

#include "data/kijun.h"
#include "data/tables.h"
#include "fixture.h"
#include "model/reigns.h"
#include "model/disputes.h"
#include "model/yearmodel.h"

namespace nurukata::test {
namespace {

using PageTest = Window;

TEST_F(PageTest, HeaderLines) {
    struct Row {
        int year;
        const char* header;
        const char* why;
    };
    const Row rows[] = {
        {701, "     701 年　大宝(ﾀｲﾎｳ) 1 年 辛丑の年", "first year with a header"},
        {1330, "     1330 年　元徳(ｹﾞﾝﾄｸ) 2 年 庚午の年", "last year before the split period"},
        {1331, "     1331 年　元徳(ｹﾞﾝﾄｸ) 3 年（北朝）　　元弘(ｹﾞﾝｺｳ) 1 年（南朝） 辛未の年", "split period begins"},
        {1334, "     1334 年　建武(ｹﾝﾑ) 1 年（北朝）　　建武(ｹﾝﾑ) 1 年（南朝） 甲戌の年", "both courts in one era"},
        {1350, "     1350 年　観応(ｶﾝﾉｳ) 1 年（北朝）　　正平(ｼｮｳﾍｲ) 5 年（南朝） 庚寅の年", ""},
        {1386, "     1386 年　至徳(ｼﾄｸ) 3 年（北朝）　　元中(ｹﾞﾝﾁｭｳ) 3 年（南朝） 丙寅の年", "last stored southern era year"},
        {1387, "     1387 年　嘉慶(ｶｹｲ) 1 年（北朝）　　元中(ｹﾞﾝﾁｭｳ) 4 年（南朝） 丁卯の年", "元中 runs on"},
        {1388, "     1388 年　嘉慶(ｶｹｲ) 2 年（北朝）　　元中(ｹﾞﾝﾁｭｳ) 5 年（南朝） 戊辰の年", ""},
        {1389, "     1389 年　康応(ｺｳｵｳ) 1 年（北朝）　　元中(ｹﾞﾝﾁｭｳ) 6 年（南朝） 己巳の年", ""},
        {1390, "     1390 年　明徳(ﾒｲﾄｸ) 1 年（北朝）　　元中(ｹﾞﾝﾁｭｳ) 7 年（南朝） 庚午の年", ""},
        {1391, "     1391 年　明徳(ﾒｲﾄｸ) 2 年（北朝）　　元中(ｹﾞﾝﾁｭｳ) 8 年（南朝） 辛未の年", ""},
        {1392, "     1392 年　明徳(ﾒｲﾄｸ) 3 年（北朝）　　元中(ｹﾞﾝﾁｭｳ) 9 年（南朝） 壬申の年", "the courts reunite"},
        {1393, "     1393 年　明徳(ﾒｲﾄｸ) 4 年 癸酉の年", "after the split period"},
        {1600, "     1600 年　慶長(ｹｲﾁｮｳ) 5 年 庚子の年", ""},
        {1700, "     1700 年　元禄(ｹﾞﾝﾛｸ) 13 年 庚辰の年", ""},
        {1872, "     1872 年　明治(ﾒｲｼﾞ) 5 年 壬申の年", "last year"},
        {2000, "     1872 年　明治(ﾒｲｼﾞ) 5 年 壬申の年", "a later year shows 1872"},
        {600, "", "an earlier year shows 698, which has no header"},
        {698, "", "朱鳥 is not named"},
        {700, "", ""},
    };
    // A year outside 698..1872 cannot be typed in; a step of 100 from the last or first year reaches it.
    const auto reach = [](int year) {
        if (year >= data::firstYear && year <= data::lastYear) return showCalendar(year);
        showCalendar(year > data::lastYear ? data::lastYear : data::firstYear);
        action(year > data::lastYear ? "mnu100go" : "mnu100back")->trigger();
    };
    for (const Row& row : rows) {
        reach(row.year);
        EXPECT_EQ(header(), u8(row.header)) << row.year << " " << row.why;
        action("mnunenhyou")->trigger();
        EXPECT_EQ(header(), u8(row.header)) << row.year << " in the chronology view";
    }
}

// The header starts at x = 10, y = 5; a year without a header leaves the print position there.
TEST_F(PageTest, HeaderPlaceAndTheLegendBelowIt) {
    showCalendar(701);
    const auto& runs = surface().runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().x, 10);
    EXPECT_EQ(runs.front().y, 5);
    const int lh = surface().lineHeight();
    // Header line, four empty lines, two more, then the first stem.
    EXPECT_EQ(line(5 + 7 * lh), u8("    甲　きのえ"));
    showCalendar(698);
    EXPECT_EQ(line(5 + 6 * lh), u8("    甲　きのえ")) << "one line higher without a header";
}

TEST_F(PageTest, Legend) {
    showCalendar(1341);  // both courts, and no change of era in the year
    const int lh = surface().lineHeight();
    const int stems = 5 + 7 * lh;
    const char* stemLines[] = {"    甲　きのえ", "    乙　きのと", "    丙　ひのえ", "    丁　ひのと", "    戊　つちのえ",
                               "    己　つちのと", "    庚　かのえ", "    辛　かのと", "    壬　みずのえ", "    癸　みずのと"};
    const char* branchLines[] = {"    子　ね", "    丑　うし", "    寅　とら", "    卯　う", "    辰　たつ", "    巳　み",
                                 "    午　うま", "    未　ひつじ", "    申　さる", "    酉　とり", "    戌　いぬ", "    亥　い"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(line(stems + i * lh), u8(stemLines[i])) << i;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(line(stems + (13 + i) * lh), u8(branchLines[i])) << i;
    const auto& runs = surface().runs();
    ASSERT_GE(runs.size(), 2u);
    const auto& note = runs[runs.size() - 2];
    EXPECT_EQ(note.x, 100);
    EXPECT_EQ(note.y, 520);
    EXPECT_EQ(note.text, u8("           ( 表内数字は現行西暦（グレゴリオ暦）の月日 )"));
    EXPECT_EQ(runs.back().text, u8("右上に三角の日: 二十四節気（一覧は「暦注」にチェック）")) << "every year has its terms";
    // The header's three parts, the stems, the branches, the note and the line that names the
    // solar terms' mark: empty lines print nothing.
    EXPECT_EQ(runs.size(), 3u + 10 + 12 + 1 + 1);
}

TEST_F(PageTest, MonthListRows) {
    struct Row {
        int year, index;
        const char* text;
        const char* why;
    };
    const Row rows[] = {
        {701, -1, "                朔日干支　大小　グレゴリオ暦", "the title at y = 50"},
        {701, 0, "　 　  1 月　乙亥( 12 )　 29   701   2  17 ", "month 1 of 701"},
        {701, 6, "　 　  7 月　壬申(  9 )　 29   701   8  13 ", "a one-digit cycle number"},
        {701, 9, "　 　 10 月　庚子( 37 )　 29   701  11   9 ", "a two-digit month"},
        {701, 11, "　 　 12 月　己亥( 36 )　 30   702   1   7 ", "the running year moves on"},
        {703, 4, "　閏  4 月　辛酉( 58 )　 30   703   5  24 ", "the leap month"},
        {762, 12, "　閏 12 月　乙亥( 12 )　 29   763   1  23 ", "a leap month after month 12, at y = 315"},
        {999, 12, "　 　 12 月　庚戌( 47 )　 29  1000   1  15 ", "a four-digit year loses its pad"},
        {727, 1, "　 　  2 月　甲辰( 41 )　 29   727   3   2 ", "New Year on 31 January"},
    };
    for (const Row& row : rows) {
        showChronology(row.year);
        EXPECT_EQ(row.index < 0 ? line(50) : monthRow(row.index), u8(row.text)) << row.year << " " << row.why;
    }
    showChronology(701);
    EXPECT_EQ(monthRow(12), QString()) << "twelve rows, down to 295";
    showChronology(762);
    EXPECT_EQ(monthRow(13), QString()) << "thirteen rows, down to 315";
}

// The month list's rows, for every year, are the core's month walk and nothing else; a month
// that published tables give differently has a mark after its row.
TEST_F(PageTest, EveryYearsMonthListIsTheMonthWalk) {
    const auto& etomei = data::builtinTables.etomei;
    action("firstYear")->trigger();
    for (int year = data::firstYear; year <= data::lastYear; ++year) {
        if (year > data::firstYear) action("mnu1go")->trigger();
        action("mnunenhyou")->trigger();
        ASSERT_EQ(form->year(), year);
        const auto months = model::monthsOf(year);
        for (std::size_t i = 0; i < months.size(); ++i) {
            const model::Month& m = months[i];
            const QString expected = (m.leap ? u8("　閏") : u8("　 　")) + QString::asprintf("%3d 月　", m.number) +
                                     QString::fromUtf8(etomei[static_cast<std::size_t>(m.cycle)].data()) +
                                     QString::asprintf("(%3d )　 %d %5d %3d %3d ", m.cycle, m.length, m.first.year,
                                                       m.first.month, m.first.day) +
                                     (model::isDisputedMonth(year, m.number, m.leap) ? u8("*") : QString());
            ASSERT_EQ(monthRow(static_cast<int>(i)), expected) << year << " month " << i;
        }
        ASSERT_EQ(monthRow(static_cast<int>(months.size())), QString()) << year;
    }
}

// Every year's header names the era the core gives it, with the southern era in 1331..1392.
TEST_F(PageTest, EveryYearsHeaderIsTheLookup) {
    const auto& etomei = data::builtinTables.etomei;
    showCalendar(701);
    for (int year = 701; year <= data::lastYear; ++year, action("mnu1go")->trigger()) {
        const model::TableEntry era = model::tableEraOf(year);
        QString expected = QString::asprintf("     %d 年　", year) + QString::fromUtf8(era.name.data()) +
                           QString::asprintf(" %d 年", era.year);
        if (const auto south = model::southernTableEraOf(year))
            expected += u8("（北朝）　　") + QString::fromUtf8(south->name.data()) + QString::asprintf(" %d 年（南朝）", south->year);
        expected += u8(" ") + QString::fromUtf8(etomei[static_cast<std::size_t>(data::nenEto(year))].data()) + u8("の年");
        ASSERT_EQ(header(), expected) << year;
    }
}

// What the page prints stays clear of the controls: the header left of the buttons and above
// the grids, the month list left of the chronology, the legend left of the calendar.
TEST_F(PageTest, TextStaysClearOfTheControls) {
    const ui::TextSurface& text = surface();
    showChronology(701);
    const int buttonsLeft = part<QPushButton>(*form, "Command8")->x();
    const int chronologyLeft = gridView("Grid1")->x();
    const int calendarLeft = gridView("Grid2")->x();
    const int calendarTop = gridView("Grid2")->y();
    action("firstYear")->trigger();
    for (int year = data::firstYear; year <= data::lastYear; ++year) {
        if (year > data::firstYear) action("mnu1go")->trigger();
        action("mnunenhyou")->trigger();
        for (const auto& run : text.runs()) {
            const int right = run.x + text.textWidth(run.text);
            if (run.y == 5) {
                ASSERT_LE(right, buttonsLeft) << year << ": " << run.text.toStdString();
                ASSERT_LE(run.y + text.lineHeight(), calendarTop) << year;
            } else {
                ASSERT_LE(right, chronologyLeft) << year << ": " << run.text.toStdString();
            }
        }
    }
    showCalendar(701);
    for (const auto& run : text.runs()) {
        if (run.y > 5 && run.y < 520) {
            EXPECT_LE(run.x + text.textWidth(run.text), calendarLeft) << run.text.toStdString();
        }
    }
}

}  // namespace
}  // namespace nurukata::test
