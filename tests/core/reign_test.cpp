// The reign and era tables: their sums and first years, the shape of every name, the lookup by
// year and the chronology's counting walk, which must agree for every year.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/reign.h"
#include "data/tables.h"
#include "model/reigns.h"

namespace {

using namespace nurukata::data;
using nurukata::model::TableEntry;

const Tables& t = builtinTables;

// The first year of every entry, as the chronology lists them: a length typed wrong moves every
// later entry, a dropped or doubled entry shifts the list.
std::vector<int> firstYears(std::span<const int> lengths, int from) {
    // Slot 0 is passed over, and a year is pushed before its length is added. Lengths {0, 2, 3}
    // from 698 give 698 and 700. The last entry's own length thus never shows in the list; only
    // the sum in CountsAndSums covers it.
    std::vector<int> years;
    for (int slot = 1; slot <= lastEntrySlot(lengths); ++slot) {
        years.push_back(from);
        from += lengths[static_cast<std::size_t>(slot)];
    }
    return years;
}

// Three figures together pin each table: the count of positive lengths, their sum, and the last
// slot in use. With slot 0 zero, n entries and a last slot of n leave no room for a gap between
// them.
TEST(ReignTables, CountsAndSums) {
    struct Row {
        const char* table;
        std::span<const int> lengths;
        int entries, total;
    };
    const Row rows[] = {
        {"tennou", t.tennounen, 82, 1214},
        {"nantennou", t.nantennounen, 4, 62},
        {"nengo", t.nengonen, 232, 1212},
        {"nannengo", t.nannengonen, 10, 56},
    };
    for (const Row& row : rows) {
        int entries = 0, total = 0;
        // The comma keeps both updates in the loop body. A zero length, as in slot 0 or a spare
        // slot, adds to neither.
        for (int years : row.lengths) entries += years > 0, total += years;
        EXPECT_EQ(entries, row.entries) << row.table;
        EXPECT_EQ(total, row.total) << row.table;
        EXPECT_EQ(lastEntrySlot(row.lengths), row.entries) << row.table << ": entries fill slots 1..n";
        EXPECT_EQ(row.lengths[0], 0) << row.table;
    }
    // Name tables count slot 0 too: 233 is slot 0 and 232 eras, 5 is slot 0 and four emperors. The
    // 86 and 20 also hold spare slots at the end, which NamesHaveTheirShape expects to be empty.
    EXPECT_EQ(t.tennou.size(), 86u);
    EXPECT_EQ(t.nantennou.size(), 5u);
    EXPECT_EQ(t.nengo.size(), 233u);
    EXPECT_EQ(t.nannengo.size(), 20u);
}

TEST(ReignTables, FirstYearsOfTheEmperors) {
    // Neighbouring years differ by the length of the earlier entry: 1687 to 1709 is slot 73 with
    // 22 years, 1709 to 1735 slot 74 with 26. A wrong length therefore shows up first at the entry
    // after it.
    EXPECT_EQ(firstYears(t.tennounen, 698),
              (std::vector<int>{
                  698,  707,  715,  724,  749,  758,  764,  770,  781,  806,  809,  823,  833,  850,  858,  876,
                  884,  887,  897,  930,  946,  967,  969,  984,  986,  1011, 1016, 1036, 1045, 1068, 1072, 1086,
                  1107, 1123, 1141, 1155, 1158, 1165, 1168, 1180, 1185, 1198, 1210, 1221, 1232, 1242, 1246, 1259,
                  1274, 1287, 1298, 1301, 1308, 1318, 1331, 1336, 1348, 1352, 1371, 1382, 1412, 1428, 1464, 1500,
                  1526, 1557, 1586, 1611, 1629, 1643, 1654, 1663, 1687, 1709, 1735, 1747, 1762, 1770, 1779, 1817,
                  1846, 1867}));
    // The southern table starts over at 1331 instead of continuing the other one, so the years of
    // the two overlap.
    EXPECT_EQ(firstYears(t.nantennounen, 1331), (std::vector<int>{1331, 1339, 1368, 1383}));
}

// Era names carry a half-width katakana reading in ASCII parentheses; emperor names are bare.
bool isHalfWidthKatakanaReading(std::string_view s) {
    // Each of these characters takes three bytes. Refusing other sizes first keeps s[i + 2] inside
    // the view below, and refusing an empty view makes a bare "()" fail.
    if (s.empty() || s.size() % 3 != 0) return false;
    for (std::size_t i = 0; i < s.size(); i += 3) {
        // U+FF66..U+FF9F are EF BD A6..EF BD BF and EF BE 80..EF BE 9F in UTF-8.
        const auto b0 = static_cast<unsigned char>(s[i]), b1 = static_cast<unsigned char>(s[i + 1]),
                   b2 = static_cast<unsigned char>(s[i + 2]);
        // The bytes were cast to unsigned char because a signed char would hold 0xEF as a negative
        // number and never equal it. ﾀ, EF BE 80, passes by the second branch; a full-width
        // parenthesis, EF BC 88, by neither.
        const bool ok = b0 == 0xEF && ((b1 == 0xBD && b2 >= 0xA6) || (b1 == 0xBE && b2 <= 0x9F));
        if (!ok) return false;
    }
    return true;
}

void expectEraName(std::string_view name, int slot) {
    const auto open = name.find('(');
    // ASSERT returns from this helper alone, so the caller's loop goes on to the next slot. It
    // also turns away an empty name, on which back() below would be undefined.
    ASSERT_NE(open, std::string_view::npos) << slot << ": " << name;
    EXPECT_GT(open, 0u) << slot;
    EXPECT_EQ(name.back(), ')') << slot;
    // The 2 takes off both parentheses. 大宝(ﾀｲﾎｳ) has 20 bytes with the opening one at 6, so the
    // reading is the 12 bytes from 7. Were the opening one the last byte, the count would wrap,
    // substr would stop at the end, and the empty reading would fail.
    EXPECT_TRUE(isHalfWidthKatakanaReading(name.substr(open + 1, name.size() - open - 2))) << slot << ": " << name;
    EXPECT_EQ(name.find(' '), std::string_view::npos) << slot;
}

TEST(ReignTables, NamesHaveTheirShape) {
    EXPECT_EQ(t.nengo[1], "朱鳥");
    // The loop starts at 2 because slot 1, checked above, is a bare name without a reading.
    for (int slot = 2; slot <= 232; ++slot) expectEraName(t.nengo[static_cast<std::size_t>(slot)], slot);
    for (int slot = 1; slot <= 10; ++slot) expectEraName(t.nannengo[static_cast<std::size_t>(slot)], slot);
    for (int slot = 1; slot <= 82; ++slot) {
        const auto name = t.tennou[static_cast<std::size_t>(slot)];
        EXPECT_FALSE(name.empty()) << slot;
        // Searching for single ASCII bytes is sound here: in UTF-8 they never occur inside a
        // longer character. The full-width parenthesis is a different character and is looked for
        // separately, since slot 44 alone has it.
        EXPECT_EQ(name.find_first_of(" ()"), std::string_view::npos) << slot;
        EXPECT_EQ(name.find("（") != std::string_view::npos, slot == 44) << slot;
    }
    EXPECT_EQ(t.tennou[44], "仲恭（後堀川）");
    for (std::size_t slot = 83; slot < t.tennou.size(); ++slot) EXPECT_TRUE(t.tennou[slot].empty());
    for (std::size_t slot = 11; slot < t.nannengo.size(); ++slot) EXPECT_TRUE(t.nannengo[slot].empty());
}

TEST(ReignTables, MendedEntries) {
    EXPECT_EQ(t.tennou[20], "朱雀");
    EXPECT_EQ(t.nengo[148], "元亨(ｹﾞﾝｺｳ)");
    EXPECT_EQ(t.tennou[73], "東山");
    // The two lengths are pinned one by one because 22 and 26 swapped would still add up to the
    // same table sum.
    EXPECT_EQ(t.tennounen[73], 22);
    EXPECT_EQ(t.tennou[74], "中御門");
    EXPECT_EQ(t.tennounen[74], 26);
    EXPECT_EQ(t.tennou[82], "明治");
}

TEST(ReignTables, LookupByYear) {
    struct Row {
        int year;
        // Emperors and eras are looked up by functions of one signature, so a row can name either
        // and share the loop below.
        TableEntry (*lookup)(int, const Tables&);
        std::string_view name;
        int slot, within;
        const char* why;
    };
    using nurukata::model::emperorOf;
    using nurukata::model::tableEraOf;
    const Row rows[] = {
        {701, tableEraOf, "大宝(ﾀｲﾎｳ)", 2, 1, "first era shown"},
        {703, tableEraOf, "大宝(ﾀｲﾎｳ)", 2, 3, "last year of an era stays in it"},
        {704, tableEraOf, "慶雲(ｹｲｳﾝ)", 3, 1, "next era"},
        {781, tableEraOf, "天応(ﾃﾝﾉｳ)", 14, 1, "an era of one year"},
        {782, tableEraOf, "延暦(ｴﾝﾘｬｸ)", 15, 1, "and the one after it"},
        {1331, tableEraOf, "元徳(ｹﾞﾝﾄｸ)", 151, 3, "split period begins"},
        {1321, tableEraOf, "元亨(ｹﾞﾝｺｳ)", 148, 1, "mended name"},
        {1582, tableEraOf, "天正(ﾃﾝｼｮｳ)", 194, 10, "天正10年"},
        {1872, tableEraOf, "明治(ﾒｲｼﾞ)", 232, 5, "last year"},
        {698, emperorOf, "文武", 1, 1, "first year"},
        {930, emperorOf, "朱雀", 20, 1, "mended name"},
        {1331, emperorOf, "光厳", 55, 1, "northern court"},
        {1708, emperorOf, "東山", 73, 22, "end of the shortened reign"},
        {1709, emperorOf, "中御門", 74, 1, "the restored reign"},
        {1734, emperorOf, "中御門", 74, 26, "its last year"},
        {1735, emperorOf, "桜町", 75, 1, "the next reign, where it stood"},
        {1872, emperorOf, "明治", 82, 6, "last year"},
    };
    for (const Row& row : rows) {
        const TableEntry r = row.lookup(row.year, t);
        EXPECT_EQ(r.name, row.name) << row.year << ": " << row.why;
        EXPECT_EQ(r.slot, row.slot) << row.year << ": " << row.why;
        // The entry's year is counted from 1 within the entry, not a calendar year: 1708 in a
        // reign that begins in 1687 is 22.
        EXPECT_EQ(r.year, row.within) << row.year << ": " << row.why;
    }
}

TEST(ReignTables, SouthernCourtLookup) {
    using nurukata::model::southernEmperorOf;
    using nurukata::model::southernTableEraOf;
    struct Row {
        int year;
        std::string_view era;
        int eraYear;
        std::string_view emperor;
        int emperorYear;
    };
    // Era and reign are counted independently: 1339 is the fourth year of 延元 but the first of 後村上.
    const Row rows[] = {
        {1331, "元弘(ｹﾞﾝｺｳ)", 1, "後醍醐", 1},  {1334, "建武(ｹﾝﾑ)", 1, "後醍醐", 4},
        {1336, "延元(ｴﾝｹﾞﾝ)", 1, "後醍醐", 6},  {1339, "延元(ｴﾝｹﾞﾝ)", 4, "後村上", 1},
        {1340, "興国(ｺｳｺｸ)", 1, "後村上", 2},   {1350, "正平(ｼｮｳﾍｲ)", 5, "後村上", 12},
        {1386, "元中(ｹﾞﾝﾁｭｳ)", 3, "後亀山", 4}, {1387, "元中(ｹﾞﾝﾁｭｳ)", 4, "後亀山", 5},
        {1390, "元中(ｹﾞﾝﾁｭｳ)", 7, "後亀山", 8}, {1392, "元中(ｹﾞﾝﾁｭｳ)", 9, "後亀山", 10},
    };
    for (const Row& row : rows) {
        const auto era = southernTableEraOf(row.year, t);
        const auto emperor = southernEmperorOf(row.year, t);
        // Both lookups return an optional, and the lines below dereference them, so a missing
        // value has to end the test here.
        ASSERT_TRUE(era && emperor) << row.year;
        EXPECT_EQ(era->name, row.era) << row.year;
        EXPECT_EQ(era->year, row.eraYear) << row.year;
        EXPECT_EQ(emperor->name, row.emperor) << row.year;
        EXPECT_EQ(emperor->year, row.emperorYear) << row.year;
    }
    // 1330 and 1393 lie just outside the southern years; 698 and 1872 are years the main tables
    // cover, yet they have no southern entry either.
    for (int year : {1330, 1393, 698, 1872}) {
        EXPECT_FALSE(southernTableEraOf(year, t)) << year;
        EXPECT_FALSE(southernEmperorOf(year, t)) << year;
    }
}

// The lookup never leaves the stored entries, however far past them the year lies.
TEST(ReignTables, LookupStaysInTheStoredEntries) {
    EXPECT_EQ(nenlookup(3000, t.nannengonen, southernBase).slot, 10);
    EXPECT_EQ(nenlookup(3000, t.nengonen, kijun).slot, 232);
    EXPECT_EQ(nenlookup(3000, t.tennounen, kijun).slot, 82);
    // The trailing zeros stand for spare slots, which a late year must not land in. With base 0
    // the entries cover years 1 to 2 and 3 to 5.
    const int lengths[] = {0, 2, 3, 0, 0};
    EXPECT_EQ(nenlookup(1, std::span<const int>(lengths), 0).slot, 1);
    EXPECT_EQ(nenlookup(3, std::span<const int>(lengths), 0).slot, 2);
    EXPECT_EQ(nenlookup(9, std::span<const int>(lengths), 0).slot, 2);
    // Only the slot stops at the last entry; the year keeps counting past its length of 3: 9 less
    // the 2 years of slot 1 is 7.
    EXPECT_EQ(nenlookup(9, std::span<const int>(lengths), 0).year, 7);
}

// The chronology's walk and the lookup by year are two ways to the same answer.
TEST(ReignTables, CountingWalkAgreesWithTheLookupForEveryYear) {
    struct Walk {
        const char* table;
        std::span<const int> lengths;
        // The base has to belong to the same table as the lengths, and first and last are both
        // included.
        int base, first, last;
    };
    const Walk walks[] = {
        {"tennou", t.tennounen, kijun, firstYear, lastYear},
        {"nengo", t.nengonen, kijun, firstYear, lastYear},
        {"nantennou", t.nantennounen, southernBase, splitFirstYear, splitLastYear},
        {"nannengo", t.nannengonen, southernBase, splitFirstYear, splitLastYear},
    };
    for (const Walk& w : walks) {
        int rows = 0;
        countingWalk(w.lengths, w.last - w.first + 1, [&](int i, int slot, int counter) {
            // The walk's i counts from 0, so first + i is the calendar year to look up.
            const EraYear found = nenlookup(w.first + i, w.lengths, w.base);
            EXPECT_EQ(slot, found.slot) << w.table << " " << w.first + i;
            EXPECT_EQ(counter, found.year) << w.table << " " << w.first + i;
            EXPECT_GE(counter, 1);
            ++rows;
        });
        // Without this count, a walk that stopped early or never called the lambda would pass, as
        // the comparisons are all inside it.
        EXPECT_EQ(rows, w.last - w.first + 1) << w.table;
    }
}

}  // namespace
