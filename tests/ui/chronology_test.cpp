// The chronology: its layout, the cells of the years where the walks turn, and every row against
// the lookup by year.

#include <gtest/gtest.h>

#include <QHeaderView>

#include "data/kijun.h"
#include "data/tables.h"
#include "fixture.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "chronology.h"

namespace nurukata::test {
namespace {

using ChronologyTest = Window;

// Pixel sizes can be compared exactly because the fixture opens its window at zoom 1.0 and a fixed
// size. The year 1500 only serves to reach the chronology through a search; no check here depends
// on it.
TEST_F(ChronologyTest, Layout) {
    showChronology(1500);
    const auto* chronology = grid("Grid1");
    const QTableView* view = gridView("Grid1");
    // Row 0 holds the headers and the years 698 to 1872 take one row each: 1872 - 698 + 1 = 1175,
    // plus 1.
    EXPECT_EQ(chronology->Rows(), 1176);
    EXPECT_EQ(chronology->Cols(), 6);
    // View columns run one behind grid columns, as grid column 0 is the fixed one, so 1 to 4 here
    // are grid columns 2 to 5. Fifteen twips make a pixel, rounded: 2200 / 15 = 146.67 gives 147.
    EXPECT_EQ(view->columnWidth(1), 100);  // 1500 twips
    EXPECT_EQ(view->columnWidth(2), 147);  // 2200
    EXPECT_EQ(view->columnWidth(3), 100);
    EXPECT_EQ(view->columnWidth(4), 100);
    EXPECT_EQ(view->horizontalHeader()->height(), 17);  // 250
    EXPECT_EQ(chronology->BackColor(), QColor(0xFF, 0xFF, 0xFF));
    const char* headers[] = {"西暦", "干支", "天皇", "元号", "天皇（南朝）", "元号（南朝）"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(chronologyCell(0, c), u8(headers[c])) << c;
}

// Expected texts are written out by hand, so this test does not lean on the lookups that the next
// one compares with.
TEST_F(ChronologyTest, Cells) {
    struct Row {
        int row;
        std::array<const char*, 6> cells;  // nullptr: not checked
        const char* why;
    };
    // A row is its year less 697, so 1331 stands in row 634. An empty string demands an empty
    // cell, unlike nullptr. The spaces around 〃 are part of the expected text and differ between
    // the northern and southern columns.
    const Row rows[] = {
        {1, {"698", "戊戌", "文武天皇", " ", "", ""}, "first year; 朱鳥 shows a single space"},
        {3, {"700", "庚子", "  〃   ", " ", "", ""}, ""},
        {4, {"701", "辛丑", "  〃   ", "大宝(ﾀｲﾎｳ) 元年", nullptr, nullptr}, "first era shown"},
        {5, {nullptr, nullptr, nullptr, "　　 〃        2年", nullptr, nullptr}, ""},
        {10, {"707", nullptr, "元明天皇", "　　 〃        4年", nullptr, nullptr}, ""},
        {84, {"781", nullptr, "桓武天皇", "天応(ﾃﾝﾉｳ) 元年", nullptr, nullptr}, "an era of one year"},
        {85, {"782", nullptr, nullptr, "延暦(ｴﾝﾘｬｸ) 元年", nullptr, nullptr}, "and the next"},
        {233, {"930", nullptr, "朱雀天皇", nullptr, nullptr, nullptr}, "mended name"},
        {621, {"1318", nullptr, "後醍醐天皇", nullptr, nullptr, nullptr}, "no label before the split period"},
        {624, {"1321", nullptr, nullptr, "元亨(ｹﾞﾝｺｳ) 元年", nullptr, nullptr}, "mended name"},
        {633, {"1330", nullptr, nullptr, nullptr, "", ""}, ""},
        {634, {"1331", "辛未", "光厳天皇（北朝）", "　　 〃        3年", "後醍醐天皇（南朝）", "元弘(ｹﾞﾝｺｳ) 元年"}, "split period"},
        {639, {"1336", nullptr, "光明天皇（北朝）", nullptr, " 　 〃    ", "延元(ｴﾝｹﾞﾝ) 元年"}, ""},
        {642, {"1339", nullptr, nullptr, nullptr, "後村上天皇（南朝）", " 　 〃        4年"}, ""},
        {658, {"1355", nullptr, nullptr, nullptr, nullptr, " 　 〃        10年"}, "two-digit year"},
        {686, {"1383", "癸亥", nullptr, nullptr, "後亀山天皇（南朝）", nullptr}, ""},
        {687, {"1384", "甲子", nullptr, nullptr, nullptr, "元中(ｹﾞﾝﾁｭｳ) 元年"}, "cycle wraps"},
        {690, {"1387", nullptr, nullptr, "嘉慶(ｶｹｲ) 元年", nullptr, " 　 〃        4年"}, "元中 runs on"},
        {695, {"1392", nullptr, nullptr, nullptr, " 　 〃    ", " 　 〃        9年"}, "the courts reunite"},
        {696, {"1393", nullptr, "  〃   ", nullptr, "", ""}, "after the split period"},
        {730, {"1427", nullptr, nullptr, "　　 〃        34年", nullptr, nullptr}, ""},
        {1012, {"1709", nullptr, "中御門天皇", nullptr, nullptr, nullptr}, "the restored reign"},
        {1038, {"1735", nullptr, "桜町天皇", nullptr, nullptr, nullptr}, ""},
        {1170, {"1867", nullptr, "明治天皇", nullptr, nullptr, nullptr}, ""},
        {1171, {"1868", nullptr, nullptr, "明治(ﾒｲｼﾞ) 元年", nullptr, nullptr}, ""},
        {1175, {"1872", "壬申", "  〃   ", "　　 〃        5年", "", ""}, "last year"},
    };
    for (const Row& row : rows) {
        for (int c = 0; c < 6; ++c) {
            const char* cell = row.cells[static_cast<std::size_t>(c)];
            // The skip must come before u8(), which would turn nullptr into an empty string and so
            // demand an empty cell.
            if (cell == nullptr) continue;
            EXPECT_EQ(chronologyCell(row.row, c), u8(cell)) << "row " << row.row << ", column " << c << " " << row.why;
        }
    }
}

// Every row is what the lookup by year gives for its year.
TEST_F(ChronologyTest, EveryRowIsTheLookupByYear) {
    const auto& etomei = data::builtinTables.etomei;
    // A string_view need not end in a null character, so its length is passed along.
    const auto name = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    for (int row = 1; row <= data::yearCount; ++row) {
        const int year = row + data::kijun;
        const model::TableEntry emperor = model::emperorOf(year);
        const model::TableEntry era = model::tableEraOf(year);
        // Both end years count as split: 1331 is row 634 and 1392 is row 695.
        const bool split = year >= 1331 && year <= 1392;
        // ASSERT ends the test at the first wrong cell, so a walk that slips by one year does not
        // report every later row as well.
        ASSERT_EQ(chronologyCell(row, 0), QString::number(year));
        ASSERT_EQ(chronologyCell(row, 1), name(etomei[static_cast<std::size_t>(data::nenEto(year))])) << year;
        // A name appears only in the row where the lookup counts year 1; later rows show 〃. The
        // court label therefore comes with the name, and 1393 has neither.
        ASSERT_EQ(chronologyCell(row, 2), emperor.year == 1 ? name(emperor.name) + (split ? u8("天皇（北朝）") : u8("天皇")) : u8("  〃   ")) << year;
        // Up to 700 the cell is a single space whatever the era lookup returns. From 701 on, year
        // 1 is written 元年 after the name, and later years show 〃 with their number.
        const QString eraText = year <= 700 ? u8(" ")
                                : era.year == 1 ? name(era.name) + u8(" 元年")
                                                : u8("　　 〃        ") + QString::number(era.year) + u8("年");
        ASSERT_EQ(chronologyCell(row, 3), eraText) << year;
        const auto southEmperor = model::southernEmperorOf(year);
        const auto southEra = model::southernTableEraOf(year);
        // The southern lookup must have a value in exactly the split years, which also ties the
        // empty cells of column 4 to them.
        ASSERT_EQ(split, southEmperor.has_value());
        // The southern count starts afresh with the split: 1331 is year 1 for 後醍醐天皇, so his name
        // is shown there although his reign already appears in column 2 at 1318.
        ASSERT_EQ(chronologyCell(row, 4), !southEmperor ? QString()
                                          : southEmperor->year == 1 ? name(southEmperor->name) + u8("天皇（南朝）")
                                                                    : u8(" 　 〃    ")) << year;
        ASSERT_EQ(chronologyCell(row, 5), !southEra ? QString()
                                          : southEra->year == 1 ? name(southEra->name) + u8(" 元年")
                                                                : u8(" 　 〃        ") + QString::number(southEra->year) + u8("年")) << year;
    }
}

// The last column stands partly under the scroll bar (its width is the layout's): a cell there that
// the view cuts gives its whole text in its tooltip, first; a cell shown whole gives the year's
// days alone, and a 〃 what it stands for.
TEST_F(ChronologyTest, ACellTheViewCutsShowsItsWholeTextAsItsTooltip) {
    showChronology(1336);
    pressKey(Qt::CTRL | Qt::Key_J);
    const ui::Grid* chronology = grid("Grid1");
    const int row = ui::rowOfYear(1336);
    const QString days = u8(model::describeYear(1336));
    EXPECT_FALSE(chronology->cutInView(row, 0));
    EXPECT_EQ(chronology->toolTipAt(row, 0), days);
    // The next check holds only for a cell that is cut, so the test stops here if the layout shows
    // it whole.
    ASSERT_TRUE(chronology->cutInView(row, 5)) << "延元(ｴﾝｹﾞﾝ) 元年, under the scroll bar";
    EXPECT_EQ(chronology->toolTipAt(row, 5), u8("延元(ｴﾝｹﾞﾝ) 元年\n") + days);
    EXPECT_TRUE(chronology->toolTipAt(row, 4).startsWith(u8("後醍醐天皇（南朝）\n"))) << "a 〃, named";
    EXPECT_EQ(chronology->toolTipAt(0, 1), QString()) << "a header shown whole has none";
}

}  // namespace
}  // namespace nurukata::test
