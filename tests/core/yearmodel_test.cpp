// The year model: the clamp, the year update, and the month and day walks with their running
// Gregorian date, against the cases where the calendar is easiest to get wrong.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "data/rules.h"
#include "data/tables.h"
#include "model/yearmodel.h"

namespace {

using namespace nurukata;
using data::CivilDate;
using model::Month;
using model::YearModel;
namespace chr = std::chrono;

// Turns a civil date into a day count, so that tests can add month lengths and compare dates
// across month and year ends. An impossible day such as 30 February still converts, rolling on
// into March, so this alone doesn't prove that a date exists.
chr::sys_days sysDays(CivilDate d) { return chr::sys_days{chr::year{d.year} / d.month / d.day}; }

// The shown range is 698 to 1872. A year outside it becomes the nearer end, so -300 gives 698 and
// 32767 gives 1872, and nen itself is overwritten. The index nenidx has to come from the clamped
// year, not the given one.
TEST(YearModel, UpdateClampsTheYearAndStoresItBack) {
    struct Row {
        int given, shown;
    };
    for (const Row& row : {Row{697, 698}, Row{0, 698}, Row{-300, 698}, Row{601, 698}, Row{698, 698}, Row{1350, 1350},
                           Row{1872, 1872}, Row{1873, 1872}, Row{1900, 1872}, Row{32767, 1872}}) {
        YearModel m;
        m.nen = row.given;
        m.update();
        EXPECT_EQ(m.nen, row.shown) << row.given;
        EXPECT_EQ(m.nenidx, row.shown - data::kijun) << row.given;
    }
}

// The expected neneto is the year's place in the sixty-year cycle, counted from 1: for 701, (701 -
// 4) mod 60 is 37, plus 1 gives 38. February follows the Gregorian rule, so 800 and 1600 have 29
// days but 1700 and 1800 have 28.
TEST(YearModel, UpdateDecodesTheRecordAndSetsFebruary) {
    struct Row {
        int year;
        unsigned daishou, ganjitsu;
        int uruu, neneto, february;
    };
    const Row rows[] = {
        {701, 0x64b0, 0x91, 0, 38, 28},  {703, 0xaa94, 0x5a, 4, 40, 28},   {800, 0x6aa0, 0x83, 0, 17, 29},
        {1208, 0xbb44, 0x1a, 4, 5, 29}, {1600, 0x4ae0, 0x8f, 0, 37, 29},  {1700, 0xa4b0, 0x93, 0, 17, 28},
        {1800, 0xbaa4, 0x19, 4, 57, 28}, {1872, 0x5b50, 0x89, 0, 9, 29},
    };
    // One model serves all rows, so each update must overwrite what the last left: the leap month
    // 4 of 703 has to return to 0 for 800, and the 29-day February of 1600 to 28 for 1700.
    YearModel m;
    for (const Row& row : rows) {
        m.nen = row.year;
        m.update();
        EXPECT_EQ(m.daishou, row.daishou) << row.year;
        EXPECT_EQ(m.ganjitsu, row.ganjitsu) << row.year;
        EXPECT_EQ(m.uruu, row.uruu) << row.year;
        EXPECT_EQ(m.neneto, row.neneto) << row.year;
        EXPECT_EQ(m.tsukinissu[2], row.february) << row.year;
    }
}

// Months of the month walk: which month (index in the walk), its number and leap mark, length,
// first day and that day's cycle number.
TEST(YearModel, MonthWalkCases) {
    struct Row {
        int year;
        // Counts from 0 and includes the leap month, so month n is at n - 1 up to the leap month
        // and at n after it: in 703 month 4 is at 3, leap 4 at 4 and month 5 at 5.
        std::size_t index;
        Month month;
        const char* why;
    };
    const Row rows[] = {
        {698, 0, {1, false, 30, {698, 2, 19}, 59}, "first year"},
        {698, 1, {2, false, 29, {698, 3, 21}, 29}, "after a 30-day month 1"},
        {701, 0, {1, false, 29, {701, 2, 17}, 12}, "New Year 701"},
        {701, 1, {2, false, 30, {701, 3, 18}, 41}, "29 days later, cycle 12 + 29"},
        {701, 6, {7, false, 29, {701, 8, 13}, 9}, "cycle below 10"},
        {701, 9, {10, false, 29, {701, 11, 9}, 37}, ""},
        {701, 11, {12, false, 30, {702, 1, 7}, 36}, "month 12 begins in the next Gregorian year"},
        {703, 3, {4, false, 29, {703, 4, 25}, 29}, "month 4 before its leap month"},
        {703, 4, {4, true, 30, {703, 5, 24}, 58}, "leap month 4"},
        {703, 5, {5, false, 30, {703, 6, 23}, 28}, "month 5 after the leap month"},
        {706, 0, {1, false, 30, {706, 1, 23}, 13}, "leap after month 1: month 1"},
        {706, 1, {1, true, 29, {706, 2, 22}, 43}, "leap month 1"},
        {706, 2, {2, false, 29, {706, 3, 23}, 12}, "month 2 after it"},
        {727, 1, {2, false, 29, {727, 3, 2}, 41}, "New Year 31 January + 30 days passes February"},
        {746, 1, {2, false, 30, {746, 3, 1}, 20}, "30 January + 30 days"},
        {860, 1, {2, false, 29, {860, 3, 1}, 19}, "31 January + 30 days across a 29-day February"},
        {762, 11, {12, false, 30, {762, 12, 24}, 42}, "month 12 of 762"},
        {762, 12, {12, true, 29, {763, 1, 23}, 12}, "leap month 12 is the last, in the next year"},
        {999, 12, {12, false, 29, {1000, 1, 15}, 47}, "four-digit running year"},
        {1336, 1, {2, false, 29, {1336, 3, 22}, 15}, "leap year 1336: 21 February + 30 days"},
        {1600, 1, {2, false, 30, {1600, 3, 15}, 12}, "1600 has 29 February"},
        {1700, 1, {2, false, 29, {1700, 3, 21}, 2}, "1700 has none"},
        {1872, 11, {12, false, 30, {1872, 12, 30}, 48}, "last month of the last year"},
    };
    for (const Row& row : rows) {
        const auto months = model::monthsOf(row.year);
        ASSERT_LT(row.index, months.size()) << row.year;
        const Month& got = months[row.index];
        EXPECT_EQ(got.number, row.month.number) << row.year << " " << row.why;
        EXPECT_EQ(got.leap, row.month.leap) << row.year << " " << row.why;
        EXPECT_EQ(got.length, row.month.length) << row.year << " " << row.why;
        EXPECT_EQ(got.first, row.month.first) << row.year << " " << row.why;
        // Cycle numbers run from 1 to 60 and wrap: in 698 month 1 begins on 59 and has 30 days, so
        // month 2 begins on 89 - 60 = 29.
        EXPECT_EQ(got.cycle, row.month.cycle) << row.year << " " << row.why;
    }
}

// The order of months: 1 .. L, leap L, L+1 .. 12 for every year, and the walk's months follow on
// one from another without a gap, ending on the eve of the next year's New Year.
TEST(YearModel, EveryYearsMonthsFollowOnAndFillTheYear) {
    // Counts the years whose first month begins in January and second in March, where one step
    // passes over the whole of February and the date must carry twice.
    int doubleCarries = 0;
    for (int y = data::firstYear; y <= data::lastYear; ++y) {
        const auto months = model::monthsOf(y);
        const data::Record r = data::decode(data::builtinTables.nendata[static_cast<std::size_t>(y - data::kijun)]);
        const int leap = data::uruuOf(r);
        // Stops the test on a mismatch, since order is indexed by the walk's positions below and
        // would otherwise be read past its end.
        ASSERT_EQ(months.size(), leap ? 13u : 12u) << y;
        std::vector<int> order;
        for (int m = 1; m <= 12; ++m) {
            order.push_back(m);
            // A leap month is written as the negative of its number, so 703 gives 1, 2, 3, 4, -4,
            // 5 and so on. A leap of 0 matches no month and adds nothing.
            if (m == leap) order.push_back(-m);
        }
        auto next = sysDays(months[0].first);
        EXPECT_EQ(months[0].first, (CivilDate{y, data::newYearMonth(r), data::newYearDay(r)})) << y;
        for (std::size_t i = 0; i < months.size(); ++i) {
            EXPECT_EQ(months[i].leap ? -months[i].number : months[i].number, order[i]) << y;
            EXPECT_EQ(sysDays(months[i].first), next) << y << " month " << i;
            EXPECT_EQ(months[i].cycle, data::eto(months[i].first.year, months[i].first.month, months[i].first.day));
            next += chr::days{months[i].length};
        }
        // By now next is the day after the last month ends. The last year is left out because no
        // New Year in range follows it.
        if (y < data::lastYear) {
            EXPECT_EQ(next, sysDays(model::monthsOf(y + 1)[0].first)) << y;
        }
        const CivilDate second = months[1].first;
        if (months[0].first.month == 1 && second.month == 3) ++doubleCarries;
    }
    EXPECT_EQ(doubleCarries, 55);
}

TEST(YearModel, DayWalkOfTheLastYearRunsIntoJanuary1873) {
    YearModel m;
    m.nen = 1872;
    m.update();
    std::vector<model::Day> days;
    m.dayWalk([&](const model::Day& d) { days.push_back(d); });
    EXPECT_EQ(m.tsukisu, 12);
    // Seven months of 30 days and five of 29 make 355. The last day is 354 steps after the first,
    // so the cycle goes from 23 to 377, less 360, which is 17.
    ASSERT_EQ(days.size(), 355u);
    EXPECT_EQ(days.front().date, (CivilDate{1872, 2, 9}));
    EXPECT_EQ(days.front().cycle, 23);
    EXPECT_EQ(days.back().date, (CivilDate{1873, 1, 28}));
    EXPECT_EQ(days.back().column, 12);
    EXPECT_EQ(days.back().day, 30);
    EXPECT_EQ(days.back().cycle, 17);
}

TEST(YearModel, DayWalkColumnsFollowTheMonthOrder) {
    for (int y : {703, 706, 762, 1235}) {
        const auto months = model::monthsOf(y);
        const auto days = model::daysOf(y);
        // Runs on through all the months without a reset, so a month of the wrong length shifts
        // every later comparison.
        std::size_t i = 0;
        for (std::size_t c = 0; c < months.size(); ++c)
            for (int d = 1; d <= months[c].length; ++d, ++i) {
                ASSERT_LT(i, days.size());
                // The column is the place in the walk counted from 1, not the month number: in 703
                // leap month 4 is column 5 and month 5 is column 6.
                EXPECT_EQ(days[i].column, static_cast<int>(c) + 1) << y;
                EXPECT_EQ(days[i].month, months[c].number) << y;
                EXPECT_EQ(days[i].leap, months[c].leap) << y;
                EXPECT_EQ(days[i].day, d) << y;
                if (d == 1) {
                    EXPECT_EQ(days[i].date, months[c].first) << y;
                }
                if (d == 1) {
                    EXPECT_EQ(days[i].cycle, months[c].cycle) << y;
                }
            }
        // Catches surplus days after the last month, which the loop can't see.
        EXPECT_EQ(i, days.size()) << y;
    }
}

TEST(YearModel, DateAdvanceCarriesAcrossMonthsAndTheYearEnd) {
    struct Row {
        int year;  // sets February
        CivilDate from;
        int days;
        CivilDate to;
    };
    // The first row needs two carries: 31 + 30 is 61, less 31 for January leaves 30, less 28 for
    // February leaves 2 March. In 860 February has 29 days, so the same step ends on 1 March.
    const Row rows[] = {
        {727, {727, 1, 31}, 30, {727, 3, 2}},   {860, {860, 1, 31}, 30, {860, 3, 1}},
        {701, {701, 12, 9}, 29, {702, 1, 7}},    {1600, {1600, 2, 28}, 1, {1600, 2, 29}},
        {1700, {1700, 2, 28}, 1, {1700, 3, 1}}, {1872, {1872, 12, 31}, 1, {1873, 1, 1}},
    };
    for (const Row& row : rows) {
        YearModel m;
        m.nen = row.year;
        // Must come before the advance, because it sets the length of February for the row's year.
        // The starting date is then put in by hand, as it needn't be a New Year.
        m.update();
        m.gnen = row.from.year, m.gtsuki = row.from.month, m.gnichi = row.from.day;
        m.advance(row.days);
        EXPECT_EQ(m.running(), row.to) << row.year;
    }
}

}  // namespace
