// The sexagenary cycle: the names, the year rule and the day rule, the day rule checked against an
// independent day count on every day of every year.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string_view>

#include "data/rules.h"
#include "data/tables.h"
#include "model/yearmodel.h"

namespace {

using namespace nurukata::data;
namespace chr = std::chrono;

const auto& etomei = builtinTables.etomei;

// The day's cycle number from std::chrono's day count: day 1 is 1 January of year 1, and the
// cycle runs (day number + 15) mod 60.
int chronoCycle(chr::year_month_day date) {
    const long dayNumber = (chr::sys_days{date} - chr::sys_days{chr::year{1} / 1 / 1}).count() + 1;
    return cycleNumber(dayNumber + 15);
}

TEST(Cycle, SixtyDistinctNamesStemThenBranch) {
    std::set<std::string_view> names(etomei.begin() + 1, etomei.end());
    EXPECT_EQ(names.size(), 60u);
    EXPECT_TRUE(etomei[0].empty());
    struct Row {
        int n;
        std::string_view name;
    };
    for (const Row& row : {Row{1, "甲子"}, Row{11, "甲戌"}, Row{12, "乙亥"}, Row{35, "戊戌"}, Row{38, "辛丑"},
                           Row{41, "甲辰"}, Row{59, "壬戌"}, Row{60, "癸亥"}})
        EXPECT_EQ(etomei[static_cast<std::size_t>(row.n)], row.name) << row.n;
}

TEST(Cycle, YearRule) {
    struct Row {
        int year, cycle;
        std::string_view name;
        const char* why;
    };
    const Row rows[] = {
        {698, 35, "戊戌", "first year"},      {701, 38, "辛丑", "first header line"},
        {723, 60, "癸亥", "remainder 0 is 60"}, {724, 1, "甲子", "60 is followed by 1"},
        {1582, 19, "壬午", "天正10年"},       {1872, 9, "壬申", "last year"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(nenEto(row.year), row.cycle) << row.why;
        EXPECT_EQ(etomei[static_cast<std::size_t>(nenEto(row.year))], row.name) << row.why;
    }
    for (int y = firstYear; y < lastYear; ++y) EXPECT_EQ(nenEto(y + 1), nenEto(y) % 60 + 1) << y;
}

TEST(Cycle, DayRuleWorkedValues) {
    struct Row {
        int y, m, d, cycle;
        const char* why;
    };
    const Row rows[] = {
        {698, 2, 19, 59, "New Year 698, counted as month 14 of 697"},
        {701, 2, 17, 12, "New Year 701"},
        {701, 3, 18, 41, "month 2 of 701, 29 days after New Year"},
        {703, 1, 26, 60, "remainder 0 is 60"},
        {703, 1, 27, 1, "60 is followed by 1"},
        {1582, 7, 1, 25, "天正10年6月2日 was a 戊子 day"},
        {1600, 2, 28, 56, "leap February of a 400-year"},
        {1600, 2, 29, 57, "29 February 1600"},
        {1600, 3, 1, 58, "after the leap day"},
        {1700, 2, 28, 41, "a century year without 29 February"},
        {1700, 3, 1, 42, "the day after 28 February 1700"},
        {1872, 2, 9, 23, "New Year 1872"},
    };
    for (const Row& row : rows) EXPECT_EQ(eto(row.y, row.m, row.d), row.cycle) << row.why;
}

// Every day that the program ever names, from New Year 698 to the last day of 1872: the walk's
// Gregorian dates follow one another day by day, and each day's cycle number agrees with
// std::chrono's day count, counted on or evaluated afresh.
TEST(Cycle, EveryDayAgreesWithAnIndependentDayCount) {
    chr::sys_days expected = chr::sys_days{chr::year{698} / 2 / 19};
    long days = 0;
    for (int y = firstYear; y <= lastYear; ++y) {
        for (const auto& day : nurukata::model::daysOf(y)) {
            const chr::year_month_day ymd{chr::year{day.date.year} / day.date.month / day.date.day};
            ASSERT_TRUE(ymd.ok()) << y;
            ASSERT_EQ(chr::sys_days{ymd}, expected) << "year " << y << ", column " << day.column << ", day " << day.day;
            ASSERT_EQ(day.cycle, chronoCycle(ymd)) << y;
            ASSERT_EQ(eto(day.date.year, day.date.month, day.date.day), day.cycle) << y;
            expected += chr::days{1};
            ++days;
        }
    }
    EXPECT_EQ(days, (chr::sys_days{chr::year{1873} / 1 / 29} - chr::sys_days{chr::year{698} / 2 / 19}).count());
}

TEST(Cycle, GregorianDayCountsAgreeWithChrono) {
    for (long z = daysFromCivil(690, 1, 1); z <= daysFromCivil(1880, 12, 31); ++z) {
        const CivilDate date = civilFromDays(z);
        const chr::year_month_day ymd{chr::sys_days{chr::days{z}}};
        ASSERT_EQ(date, (CivilDate{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))}));
        ASSERT_EQ(daysFromCivil(date.year, date.month, date.day), z);
        ASSERT_EQ(gregorianMonthLength(date.year, date.month),
                  int(unsigned(chr::year_month_day_last{ymd.year() / ymd.month() / chr::last}.day())));
    }
}

}  // namespace
