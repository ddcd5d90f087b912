// Outside their range the core's functions give nothing or a message: never an answer for a day
// or a year they do not know, and never an overflow (the tests run under UBSan).

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "data/calendar.h"
#include "data/calendarsystems.h"
#include "model/era.h"
#include "model/japanese.h"
#include "model/query.h"
#include "model/record.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/yearmodel.h"

namespace {

using namespace nurukata;
using model::Court;

// At these extremes a step such as year - 1 on intMin would overflow, so the functions must check
// the range before they calculate.
constexpr long longMin = std::numeric_limits<long>::min(), longMax = std::numeric_limits<long>::max();
constexpr int intMin = std::numeric_limits<int>::min(), intMax = std::numeric_limits<int>::max();

TEST(Ranges, DaysOutsideTheCalendar) {
    // firstDay - 1 and lastGregorianDay + 1 are the nearest days outside, so a bound that is off
    // by one fails here. The list needs one common type, so the literal must fit a long: 64 bits.
    for (const long days : {longMin, longMax, -1568000000000L, data::firstDay - 1, data::lastGregorianDay + 1}) {
        for (const Court court : {Court::main, Court::southern}) {
            EXPECT_FALSE(model::eraInForce(days, court)) << days;
            EXPECT_FALSE(model::documentDate(days, court)) << days;
        }
        EXPECT_FALSE(model::courtsDiffer(days));
        EXPECT_EQ(model::documentText(days), "") << days;
        EXPECT_EQ(model::documentYearText(days), "") << days;
        // Only days is spoiled and the other fields still look usable, so the empty text shows
        // that describe checks days itself, even in a filled DayInfo.
        model::DayInfo garbage = *model::dayOf(data::firstDay);
        garbage.days = days;
        EXPECT_EQ(model::describe(garbage), "") << days;
    }
}

TEST(Ranges, YearsOutsideTheTables) {
    // After the lunisolar years, the Gregorian ones, which the year table does not name, are
    // described up to 9999.
    for (const int year : {intMin, intMax, data::firstYear - 1, data::lastGregorianYear + 1}) {
        EXPECT_TRUE(model::eraChangesIn(year).empty()) << year;
        EXPECT_EQ(model::describeYear(year), "") << year;
        EXPECT_FALSE(model::firstDayOfYear(year)) << year;
        EXPECT_EQ(model::gregorianYearText(year), "") << year;
    }
    // These functions stop with the lunisolar table, so lastYear + 1 is already outside; the loop
    // above leaves it out because describeYear still answers for it.
    for (const int year : {intMin, intMax, data::firstYear - 1, data::lastYear + 1}) {
        EXPECT_FALSE(model::dayInColumn(year, 1, 1)) << year;
        EXPECT_EQ(model::japaneseYearText(year), "") << year;
        EXPECT_TRUE(model::yearRecords(year).empty()) << year;
        EXPECT_EQ(model::tableEraOf(year).name, "") << year;
        EXPECT_EQ(model::emperorOf(year).name, "") << year;
        EXPECT_FALSE(model::southernTableEraOf(year)) << year;
        EXPECT_FALSE(model::southernEmperorOf(year)) << year;
    }
    EXPECT_EQ(model::europeanCalendarOf(intMin), model::EuropeanCalendar::julian) << "before the range, as before 1582";
    EXPECT_EQ(model::europeanCalendarOf(intMax), model::EuropeanCalendar::gregorian);
    EXPECT_EQ(model::monthsOf(intMin), model::monthsOf(data::firstYear)) << "the year model clamps, as the window's year step does";
    EXPECT_EQ(model::monthsOf(intMax), model::monthsOf(data::lastYear));
}

TEST(Ranges, MonthsDaysAndCyclesOutsideTheirs) {
    for (const int column : {intMin, -1, 0, 13, intMax}) EXPECT_FALSE(model::dayInColumn(1582, column, 1)) << column;
    // Year and column are good, so only the day can cause the refusal. A lunar month has 29 or 30
    // days, so 31 is out whatever its length.
    for (const int day : {intMin, -1, 0, 31, intMax}) EXPECT_FALSE(model::dayInColumn(1582, 1, day)) << day;
    for (const int weekday : {intMin, -1, 7, intMax}) EXPECT_EQ(model::weekdayText(weekday), "") << weekday;
    model::DayInfo garbage = *model::dayOf(data::firstDay);
    // The reverse of the garbage day above: days is good and the rest is not. Used unchecked as an
    // index, either number would run out of a table.
    garbage.cycle = intMax;
    garbage.weekday = intMin;
    EXPECT_NE(model::describe(garbage), "") << "a day in range is described, whatever its other fields say";
    EXPECT_EQ(model::describeEra("天昭"), "");
}

TEST(Ranges, JapaneseDatesWithNumbersFarOutside) {
    // Each row with an extreme spoils one number, so the refusal must come from that one. 明治 6 is
    // 1873, so its rows take Gregorian months and days. 文武天皇 2 is 698, so year 1 would be 697,
    // before the first year of the tables.
    const model::JapaneseDate rows[] = {
        {"天正", intMax, 1, false, 1}, {"天正", intMin, 1, false, 1}, {"天正", 10, intMax, false, 1},
        {"天正", 10, intMin, false, 1}, {"天正", 10, 6, false, intMax}, {"天正", 10, 6, false, intMin},
        {"天正", 10, 6, true, intMax},  {"明治", 6, 1, false, intMax},  {"明治", 6, intMax, false, 1},
        {"明治", intMax, 1, false, 1}, {"", 1, 1, false, 1},           {"文武天皇", 1, 1, false, 1},
    };
    for (const model::JapaneseDate& date : rows) {
        const auto result = model::fromJapanese(date);
        // Stops here on a date, because std::get below would throw if the variant held no Message.
        ASSERT_TRUE(std::holds_alternative<model::Message>(result)) << date.era << " " << date.yearInEra;
        EXPECT_FALSE(std::get<model::Message>(result).text.empty());
    }
    EXPECT_TRUE(std::holds_alternative<model::Message>(model::lunarYearOfEraYear("天正", intMax)));
    EXPECT_TRUE(std::holds_alternative<model::Message>(model::lunarYearOfEraYear("天正", intMin)));
}

TEST(Ranges, NumbersTypedFarOutside) {
    // Twenty nines pass even 64 bits, while the ten in 9999999999 pass only an int, so both sizes
    // of overflow are tried, in year, month and day.
    for (const char* input : {"99999999999999999999", "天正99999999999999999999年", "天正十年99999999999999月1日",
                              "1582-01-99999999999999999", "J-1582-01-01", "安政七年三月9999999999日丁卯"}) {
        const auto result = model::readDate(input);
        EXPECT_TRUE(std::holds_alternative<model::Message>(result)) << input;
    }
}

}  // namespace
