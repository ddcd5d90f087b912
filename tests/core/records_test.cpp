// The year records: their shape, the figures they must add up to, and consecutive years fitting
// together. These catch what typing does to a table: a wrong or dropped digit, a record in the
// wrong year, a missing or doubled record.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/rules.h"
#include "data/tables.h"

namespace {

using namespace nurukata::data;
using std::chrono::sys_days;
using std::chrono::year_month_day;

const auto& records = builtinTables.nendata;

// Works only from firstYear to lastYear: for a year before kijun the cast to size_t would turn the
// negative index into a huge one.
Record recordOf(int year) { return decode(records[static_cast<std::size_t>(year - kijun)]); }

// sys_days carries the Gregorian rules back through all years, so the table's New Years must be
// Gregorian dates even before 1582. Julian ones would misfit at 1100, which has a 29 February only
// in that calendar.
sys_days newYearOf(std::string_view record, int year) {
    const Record r = decode(record);
    return sys_days{std::chrono::year{year} / newYearMonth(r) / newYearDay(r)};
}

// The first year whose New Year plus its length is not the next year's New Year, or 0.
// std::chrono keeps the date arithmetic independent of the program's own.
int firstMisfit(const std::array<std::string_view, 1201>& table) {
    // Stops before lastYear, which has no next New Year to meet, so that year's length is not
    // tested here. A wrong length is reported at the year itself, a wrong New Year at the year
    // before, whose end no longer meets it.
    for (int y = firstYear; y < lastYear; ++y) {
        const auto here = table[static_cast<std::size_t>(y - kijun)];
        const auto next = table[static_cast<std::size_t>(y + 1 - kijun)];
        const auto end = newYearOf(here, y) + std::chrono::days{yearLength(decode(here))};
        if (end != newYearOf(next, y + 1)) return y;
    }
    return 0;
}

TEST(YearRecords, FillStepsStoreEachYearOnceInItsOwnSlot) {
    struct Step {
        void (*fill)(Tables&);
        int first, last;
    };
    const Step steps[] = {{shoki, 698, 900}, {shokib, 901, 1200}, {shokic, 1201, 1500},
                          {shokid, 1501, 1700}, {shokie, 1701, 1872}};
    // A fresh Tables holds this step's writes alone. Comparing filled with mine over all slots
    // finds both a gap in the step's span and a record outside it; as the spans do not overlap, no
    // step can then overwrite another's year.
    for (const Step& step : steps) {
        Tables t;
        step.fill(t);
        for (std::size_t i = 0; i < t.nendata.size(); ++i) {
            const int year = static_cast<int>(i) + kijun;
            const bool mine = year >= step.first && year <= step.last;
            EXPECT_EQ(!t.nendata[i].empty(), mine) << "year " << year << " after the step for " << step.first;
        }
    }
    EXPECT_TRUE(builtinTables.nendata[0].empty());
    for (std::size_t i = yearCount + 1; i < builtinTables.nendata.size(); ++i) EXPECT_TRUE(builtinTables.nendata[i].empty());
}

TEST(YearRecords, EveryRecordIsSixHexDigitsAndDecodesToAValidYear) {
    for (int y = firstYear; y <= lastYear; ++y) {
        const auto text = records[static_cast<std::size_t>(y - kijun)];
        ASSERT_TRUE(isRecord(text)) << y << ": " << text;
        const Record r = recordOf(y);
        // The leap month is the fourth hex digit, which could hold up to 15; 0 means none, 1 to 12
        // the month it follows.
        EXPECT_LE(uruuOf(r), 12) << y;
        // Of the last byte, bits 0 to 4 are the day, bit 6 marks a 30-day leap month and bit 7
        // February: 0x5a in 703 is 26 January with a long leap month, 0x93 in 698 is 19 February.
        EXPECT_EQ(r.ganjitsu & 0x20u, 0u) << y << ": bit 5 of the day is never set";
        EXPECT_TRUE((year_month_day{std::chrono::year{y} / newYearMonth(r) / newYearDay(r)}.ok())) << y;
        if (uruuOf(r) == 0) {
            EXPECT_EQ(r.ganjitsu & longLeapBit, 0u) << y << ": leap length without a leap month";
        }
    }
}

TEST(YearRecords, UpperCaseLettersStandInExactlySevenRecords) {
    std::vector<int> years;
    for (int y = firstYear; y <= lastYear; ++y)
        for (char c : records[static_cast<std::size_t>(y - kijun)])
            if (c >= 'A' && c <= 'F') {
                // The break lists a record once however many capitals it has. Changing the case of
                // the table's text fails this test, though the values stay the same.
                years.push_back(y);
                break;
            }
    EXPECT_EQ(years, (std::vector<int>{1208, 1270, 1277, 1304, 1403, 1607, 1636}));
    EXPECT_EQ(recordOf(1208).daishou, 0xbb44u);
    EXPECT_EQ(recordOf(1208).ganjitsu, 0x1au);
}

// The figures the whole table must give. One wrong digit moves at least one of them.
TEST(YearRecords, ValueRangesOverAllYears) {
    std::map<int, int> byLeapMonth, leapLengths, longMonths, plainYearLengths, leapYearLengths, newYearMonths;
    int earliest = 9999, latest = 0;  // New Year as month * 100 + day
    std::vector<int> earliestYears, latestYears;
    for (int y = firstYear; y <= lastYear; ++y) {
        const Record r = recordOf(y);
        ++byLeapMonth[uruuOf(r)];
        if (uruuOf(r) != 0) ++leapLengths[leapLength(r)];
        int thirty = 0;
        for (int m = 1; m <= 12; ++m) thirty += monthLength(r, m) == 30 ? 1 : 0;
        ++longMonths[thirty];
        ++(uruuOf(r) != 0 ? leapYearLengths : plainYearLengths)[yearLength(r)];
        ++newYearMonths[newYearMonth(r)];
        const int key = newYearMonth(r) * 100 + newYearDay(r);
        // A new extreme empties the list, then the next line, now equal, adds the year itself;
        // ties such as 1689 and 1852 collect there too.
        if (key < earliest) earliest = key, earliestYears.clear();
        if (key == earliest) earliestYears.push_back(y);
        if (key > latest) latest = key, latestYears.clear();
        if (key == latest) latestYears.push_back(y);
    }
    using Counts = std::map<int, int>;
    // The counts must agree with each other: 743 years without a leap month and 432 with one make
    // 1175, and the leap lengths, 335 + 97, make 432 again.
    EXPECT_EQ(byLeapMonth, (Counts{{0, 743}, {1, 38}, {2, 35}, {3, 39}, {4, 39}, {5, 40}, {6, 36},
                                   {7, 46}, {8, 30}, {9, 33}, {10, 48}, {11, 19}, {12, 29}}));
    EXPECT_EQ(leapLengths, (Counts{{29, 335}, {30, 97}}));
    EXPECT_EQ(newYearMonths, (Counts{{1, 339}, {2, 836}}));
    EXPECT_EQ(earliest, 121);
    EXPECT_EQ(earliestYears, (std::vector<int>{1689, 1852}));
    EXPECT_EQ(latest, 223);
    EXPECT_EQ(latestYears, (std::vector<int>{1564}));
    // Twelve months of 29 days are 348, so 5 to 8 long months give a plain year's 353 to 356 days;
    // a leap month adds 29 or 30 more.
    EXPECT_EQ(longMonths, (Counts{{5, 14}, {6, 590}, {7, 564}, {8, 7}}));
    EXPECT_EQ(plainYearLengths, (Counts{{353, 5}, {354, 467}, {355, 269}, {356, 2}}));
    EXPECT_EQ(leapYearLengths, (Counts{{383, 46}, {384, 379}, {385, 7}}));
}

TEST(YearRecords, EachYearEndsWhereTheNextBegins) {
    EXPECT_EQ(firstMisfit(records), 0);
    // The year 1235 ends on the eve of New Year 1236, 16 February 1236.
    const auto end1235 = newYearOf(records[1235 - kijun], 1235) + std::chrono::days{yearLength(recordOf(1235))};
    // 1235 has six long months and a 30-day leap month: 348 + 6 + 30 = 384 days, which lead from
    // 28 January 1235 to 16 February 1236. The sum is the day after the last one, hence New Year
    // itself.
    EXPECT_EQ(end1235, sys_days{std::chrono::year{1236} / 2 / 16});
}

// The fit check is what catches typing faults; show that it does on damaged copies of the table.
TEST(YearRecords, FitCheckCatchesTypingFaults) {
    struct Fault {
        const char* what;
        int year;
        std::string record;  // what the damaged table holds for the year
        int caughtAt;        // the year whose end no longer meets the next New Year
    };
    // In the first row d65 becomes d6d, month 9 turns long and 1508 runs a day over. In the
    // second, New Year 1508 moves from 11 to 12 February, which the end of 1507 misses. The copied
    // record puts New Year 1614 on 20 February, while the 354 days of 1613 end at 9 February.
    // 55501c lacks the leap month, so 1235 is 30 days short.
    const Fault faults[] = {
        {"a month bit flipped", 1508, "d6d08b", 1508},  // 1508 is "d6508b"
        {"the day of New Year off by one", 1508, "d6508c", 1507},
        {"the leap month's length flipped", 1509, "5a581f", 1509},  // 1509 is "5a585f"
        {"a record copied from the year before", 1614, "aa5094", 1613},
        {"the 1235 record as first listed", 1235, "55501c", 1235},
    };
    for (const Fault& f : faults) {
        // auto drops the reference, so this is a copy and each fault meets an otherwise whole
        // table. The view stored in it borrows the text of f.record, which faults keeps alive.
        auto damaged = records;
        damaged[static_cast<std::size_t>(f.year - kijun)] = f.record;
        EXPECT_EQ(firstMisfit(damaged), f.caughtAt) << f.what;
    }
}

// Decoded rows: month lengths 1..12, leap month (0 = none) and its length, New Year, days.
TEST(YearRecords, DecodedRows) {
    struct Row {
        int year;
        std::string_view record;
        std::array<int, 12> months;
        int leapAfter, leapDays;
        int newYearMonth, newYearDay, days;
    };
    // In 703, "aa945a", the digits aa9 are 1010 1010 1001, one bit a month from the top, 1 for 30
    // days. The 4 puts the leap month after month 4, and 348 + 6 + 30 gives 384 days.
    const Row rows[] = {
        {698, "957093", {30, 29, 29, 30, 29, 30, 29, 30, 29, 30, 30, 30}, 0, 0, 2, 19, 355},
        {701, "64b091", {29, 30, 30, 29, 29, 30, 29, 29, 30, 29, 30, 30}, 0, 0, 2, 17, 354},
        {703, "aa945a", {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 29, 30}, 4, 30, 1, 26, 384},
        {735, "52abc2", {29, 30, 29, 30, 29, 29, 30, 29, 30, 29, 30, 29}, 11, 30, 2, 2, 383},
        {762, "e4bc82", {30, 30, 30, 29, 29, 30, 29, 29, 30, 29, 30, 30}, 12, 29, 2, 2, 384},
        {849, "92dcc1", {30, 29, 29, 30, 29, 29, 30, 29, 30, 30, 29, 30}, 12, 30, 2, 1, 384},
        {1106, "92d08d", {30, 29, 29, 30, 29, 29, 30, 29, 30, 30, 29, 30}, 0, 0, 2, 13, 354},
        {1208, "bb441A", {30, 29, 30, 30, 30, 29, 30, 30, 29, 30, 29, 29}, 4, 29, 1, 26, 384},
        {1235, "55565c", {29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30}, 6, 30, 1, 28, 384},
        {1564, "2ae097", {29, 29, 30, 29, 30, 29, 30, 29, 30, 30, 30, 29}, 0, 0, 2, 23, 354},
        {1689, "cae115", {30, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29}, 1, 29, 1, 21, 384},
        {1872, "5b5089", {29, 30, 29, 30, 30, 29, 30, 30, 29, 30, 29, 30}, 0, 0, 2, 9, 355},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.year);
        // Ties the row to the table first, so the figures cannot pass on a text that the table
        // does not hold.
        ASSERT_EQ(records[static_cast<std::size_t>(row.year - kijun)], row.record);
        const Record r = decode(row.record);
        for (int m = 1; m <= 12; ++m) EXPECT_EQ(monthLength(r, m), row.months[static_cast<std::size_t>(m - 1)]) << "month " << m;
        EXPECT_EQ(uruuOf(r), row.leapAfter);
        if (row.leapAfter != 0) {
            EXPECT_EQ(leapLength(r), row.leapDays);
        }
        EXPECT_EQ(newYearMonth(r), row.newYearMonth);
        EXPECT_EQ(newYearDay(r), row.newYearDay);
        EXPECT_EQ(yearLength(r), row.days);
    }
}

TEST(YearRecords, LettersDecodeTheSameInEitherCase) {
    EXPECT_EQ(decode("bb441A").daishou, decode("bb441a").daishou);
    EXPECT_EQ(decode("bb441A").ganjitsu, decode("bb441a").ganjitsu);
    EXPECT_EQ(decode("aD6a81").daishou, 0xad6au);
    // A letter past f, then a digit too few: isRecord must refuse both, since the test of every
    // record relies on it before decoding.
    EXPECT_FALSE(isRecord("bb441g"));
    EXPECT_FALSE(isRecord("bb441"));
}

}  // namespace
