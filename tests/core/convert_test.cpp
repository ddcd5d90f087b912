// Conversion between the old Japanese calendar and the Western ones: known dates with their
// reasons, every day of 698..1872 there and back, and the Julian calendar against its own rule.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>

#include "data/kijun.h"
#include "data/rules.h"
#include "model/convert.h"
#include "model/reigns.h"
#include "model/yearmodel.h"

namespace {

using namespace nurukata;
using data::CivilDate;
using model::Court;
using model::DayInfo;

model::Era eraCalled(const char* name, Court court = Court::main) {
    for (const auto& era : model::erasNamed(name))
        if (era.court == court) return era;
    ADD_FAILURE() << "no era " << name;
    return model::allEras().front();
}

DayInfo japanese(const char* era, int year, int month, bool leap, int day, Court court = Court::main) {
    auto result = model::fromJapanese({eraCalled(era, court), year, month, leap, day});
    if (auto* message = std::get_if<std::string>(&result)) ADD_FAILURE() << era << year << ": " << *message;
    return std::get<DayInfo>(result);
}

TEST(Convert, KnownDates) {
    struct Row {
        const char* era;
        Court court;
        int year, month;
        bool leap;
        int day;
        CivilDate gregorian, julian;
        const char* why;
    };
    const Row rows[] = {
        {"天正", Court::main, 10, 6, false, 2, {1582, 7, 1}, {1582, 6, 21}, "本能寺の変, cited as 21 June 1582 (Julian)"},
        {"慶長", Court::main, 5, 9, false, 15, {1600, 10, 21}, {1600, 10, 11}, "関ヶ原の戦い, 21 October 1600"},
        {"元禄", Court::main, 15, 12, false, 14, {1703, 1, 30}, {1703, 1, 19}, "month 12 falls in January of the next year"},
        {"元弘", Court::southern, 3, 5, false, 22, {1333, 7, 12}, {1333, 7, 4}, "鎌倉幕府滅亡, 4 July 1333 (Julian), southern era"},
        {"正慶", Court::main, 2, 5, false, 22, {1333, 7, 12}, {1333, 7, 4}, "the same day by the northern era"},
        {"万延", Court::main, 1, 3, false, 3, {1860, 3, 24}, {1860, 3, 12}, "桜田門外の変: 1860 is wholly 万延 here"},
        {"明治", Court::main, 5, 12, false, 2, {1872, 12, 31}, {1872, 12, 19}, "the last day before the Gregorian calendar"},
        {"大宝", Court::main, 1, 1, false, 1, {701, 2, 17}, {701, 2, 13}, "the first named era"},
    };
    for (const Row& row : rows) {
        const DayInfo d = japanese(row.era, row.year, row.month, row.leap, row.day, row.court);
        EXPECT_EQ(d.gregorian, row.gregorian) << row.why;
        EXPECT_EQ(d.julian, row.julian) << row.why;
        EXPECT_EQ(d.jdn, data::daysFromCivil(row.gregorian.year, row.gregorian.month, row.gregorian.day) + 2440588) << row.why;
    }
    const DayInfo honnoji = japanese("天正", 10, 6, false, 2);
    EXPECT_EQ(honnoji.weekday, 4) << "a Thursday";
    EXPECT_EQ(honnoji.cycle, 25) << "戊子";
    EXPECT_EQ(honnoji.jdn, 2299055);
}

TEST(Convert, TheReformDaysFollowOneAnother) {
    const auto before = model::dayOf(data::daysFromJulian(1582, 10, 4));
    const auto after = model::dayOf(data::daysFromCivil(1582, 10, 15));
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->days, before->days + 1);
    EXPECT_EQ(before->jdn, 2299160);
    EXPECT_EQ(data::europeanFromDays(before->days), (CivilDate{1582, 10, 4}));
    EXPECT_EQ(data::europeanFromDays(after->days), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(after->weekday, 5) << "15 October 1582 was a Friday";
    EXPECT_EQ(before->month, 9);
    EXPECT_EQ(before->day, 18);
}

TEST(Convert, MessagesForDatesThatDoNotExist) {
    struct Row {
        const char* era;
        int year, month;
        bool leap;
        int day;
        const char* message;
    };
    const Row rows[] = {
        {"天正", 20, 1, false, 1, "天正は19年まで（1573–1591年）です"},
        {"天正", 0, 1, false, 1, "天正は19年まで（1573–1591年）です"},
        {"天正", 10, 6, true, 1, "天正10年に閏6月はありません（閏月のない年です）"},
        {"大宝", 3, 5, true, 1, "大宝3年に閏5月はありません（閏月は閏4月）"},
        {"天正", 10, 13, false, 1, "月は1から12までです"},
        {"大宝", 1, 1, false, 30, "大宝元年1月は29日までです"},
    };
    for (const Row& row : rows) {
        const auto result = model::fromJapanese({eraCalled(row.era), row.year, row.month, row.leap, row.day});
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << row.message;
        EXPECT_EQ(std::get<std::string>(result), row.message);
    }
    EXPECT_EQ(japanese("大宝", 1, 1, false, model::lastDay).day, 29) << "晦日 is the month's last day";
}

TEST(Convert, ErasAndTheirYears) {
    struct Row {
        const char* name;
        Court court;
        int first, last;
    };
    const Row rows[] = {
        {"大宝", Court::main, 701, 703},      {"天応", Court::main, 781, 781},     {"天正", Court::main, 1573, 1591},
        {"建武", Court::main, 1334, 1337},    {"建武", Court::southern, 1334, 1335}, {"元中", Court::southern, 1384, 1392},
        {"明治", Court::main, 1868, 1872},    {"元亨", Court::main, 1321, 1323},
    };
    for (const Row& row : rows) {
        const model::Era era = eraCalled(row.name, row.court);
        EXPECT_EQ(era.first, row.first) << row.name;
        EXPECT_EQ(era.last, row.last) << row.name;
    }
    EXPECT_EQ(model::erasNamed("建武").size(), 2u);
    EXPECT_TRUE(model::erasNamed("朱鳥").empty()) << "698..700 have no era";
    EXPECT_EQ(model::allEras().size(), 231u + 10u);
}

// Every day from New Year 698 to the last day of 1872: to the Western dates and back, through
// the Japanese date by either court's era, and through the Julian calendar.
TEST(Convert, EveryDayThereAndBack) {
    namespace chr = std::chrono;
    long expected = data::daysFromCivil(698, 2, 19);
    for (int year = data::firstYear; year <= data::lastYear; ++year) {
        const auto months = model::monthsOf(year);
        for (std::size_t c = 0; c < months.size(); ++c) {
            for (int day = 1; day <= months[c].length; ++day, ++expected) {
                const auto at = model::dayAt(year, static_cast<int>(c) + 1, day);
                ASSERT_TRUE(at) << year;
                ASSERT_EQ(at->days, expected) << year;
                const auto back = model::dayOf(at->days);
                ASSERT_TRUE(back) << year;
                ASSERT_EQ(back->year, year);
                ASSERT_EQ(back->column, static_cast<int>(c) + 1);
                ASSERT_EQ(back->day, day);
                const chr::year_month_day ymd{chr::sys_days{chr::days{at->days}}};
                ASSERT_EQ(at->gregorian, (CivilDate{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))}));
                ASSERT_EQ(data::daysFromJulian(at->julian.year, at->julian.month, at->julian.day), at->days);
                ASSERT_EQ(at->cycle, data::eto(at->gregorian.year, at->gregorian.month, at->gregorian.day));
                if (year <= 700) continue;
                const model::Reign reign = model::eraOf(year);
                const model::Era era = eraCalled(std::string(reign.name.substr(0, reign.name.find('('))).c_str());
                const auto again = model::fromJapanese({era, reign.year, at->month, at->leap, day});
                ASSERT_TRUE(std::holds_alternative<DayInfo>(again)) << year;
                ASSERT_EQ(std::get<DayInfo>(again).days, at->days) << year;
                if (const auto south = model::southernEraOf(year)) {
                    const model::Era southEra = eraCalled(std::string(south->name.substr(0, south->name.find('('))).c_str(), Court::southern);
                    const auto southern = model::fromJapanese({southEra, south->year, at->month, at->leap, day});
                    ASSERT_TRUE(std::holds_alternative<DayInfo>(southern)) << year;
                    ASSERT_EQ(std::get<DayInfo>(southern).days, at->days) << year;
                }
            }
        }
    }
    EXPECT_FALSE(model::dayOf(data::daysFromCivil(698, 2, 18)));
    EXPECT_FALSE(model::dayOf(data::daysFromCivil(1873, 1, 29)));
    EXPECT_TRUE(model::dayOf(data::daysFromCivil(1873, 1, 28)));
}

// The Julian calendar from its own rule alone: from JDN 2299160, which is 4 October 1582 (Julian),
// step a day at a time with Julian month lengths (a leap year every fourth year), backwards to 690
// and forwards to 1880.
CivilDate nextJulianDay(CivilDate d) {
    const int length = d.month == 2 ? (d.year % 4 == 0 ? 29 : 28) : data::gregorianMonthLengths[static_cast<std::size_t>(d.month)];
    if (d.day < length) return {d.year, d.month, d.day + 1};
    return d.month == 12 ? CivilDate{d.year + 1, 1, 1} : CivilDate{d.year, d.month + 1, 1};
}

TEST(Convert, JulianDatesFollowTheirOwnRule) {
    const long anchor = 2299160 - data::unixEpochJdn;
    // Walk back first by counting forward from a day far enough before.
    CivilDate d{690, 1, 1};
    long z = anchor;
    for (CivilDate probe = d; !(probe == CivilDate{1582, 10, 4}); probe = nextJulianDay(probe)) --z;
    for (; z <= anchor + 300 * 366; ++z, d = nextJulianDay(d)) {
        ASSERT_EQ(data::julianFromDays(z), d) << d.year << "-" << d.month << "-" << d.day;
        ASSERT_EQ(data::daysFromJulian(d.year, d.month, d.day), z);
    }
}

TEST(Convert, Texts) {
    EXPECT_EQ(model::describe(japanese("天正", 10, 6, false, 2)),
              "天正10年（壬午）6月2日（戊子）= グレゴリオ暦 1582年7月1日（木）= ユリウス暦 1582年6月21日（JDN 2299055）");
    EXPECT_EQ(model::japaneseYearText(1350), "観応元年（北朝）・正平5年（南朝）");
    EXPECT_EQ(model::japaneseYearText(1392), "明徳3年（北朝）・元中9年（南朝）");
    EXPECT_EQ(model::japaneseYearText(699), "元号なし");
    EXPECT_EQ(model::japaneseYearText(1860), "万延元年");
    EXPECT_EQ(model::describeYear(1872), "明治5年（壬申）: グレゴリオ暦 1872年2月9日 – 1873年1月28日");
    EXPECT_EQ(model::describeEra("建武"), "建武(ｹﾝﾑ)（北朝）: 1334–1337年（4年）、建武(ｹﾝﾑ)（南朝）: 1334–1335年（2年）");
}

}  // namespace
