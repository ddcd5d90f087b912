// The era in force on a day: the era-start table proved against rules it does not state itself
// (the month walk, the year table's era lengths, the order of each court's starts), both sides of
// every start in every court line, and the changes and spans that follow from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "data/calendarsystems.h"
#include "data/erastarts.h"
#include "data/nengo.h"
#include "model/era.h"
#include "model/eradays.h"
#include "model/messages.h"
#include "model/query.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/yearmodel.h"

namespace {

using namespace nurukata;
using data::CivilDate;
using data::EraLine;
using data::EraStart;
using data::eraStarts;
using model::Court;

long day(int y, int m, int d) { return data::daysFromCivil(y, m, d); }

bool inLine(const EraStart& s, Court court) {
    return s.line == EraLine::main || s.line == (court == Court::main ? EraLine::north : EraLine::south);
}

// Every start falls on a day of the month table, and the list's Gregorian and Julian dates are the
// ones the month walk gives that day. (The starts before the first record and those from 大正,
// Gregorian dates, are days of their own: model/eradays.h proves them.)
TEST(EraStarts, EveryStartIsADayOfTheMonthWalk) {
    for (const EraStart& s : eraStarts) {
        if (s.lunarYear < data::firstYear || s.lunarYear > data::lastYear) continue;
        const auto months = model::monthsOf(s.lunarYear);
        const auto month = std::find_if(months.begin(), months.end(), [&](const model::Month& m) { return m.number == s.month && m.leap == s.leap; });
        ASSERT_NE(month, months.end()) << s.name << ": the year has no such month";
        ASSERT_LE(s.day, month->length) << s.name << ": the month is shorter";
        const long first = day(month->first.year, month->first.month, month->first.day) + s.day - 1;
        EXPECT_EQ(data::civilFromDays(first), s.gregorian) << s.name;
        if (s.julian.year != 0) {
            EXPECT_EQ(data::julianFromDays(first), s.julian) << s.name;
        }
        EXPECT_EQ(s.julian.year == 0, first >= data::gregorianReformDay) << s.name << ": a Julian date only before the reform";
    }
}

TEST(EraStarts, EachCourtLinesStartsAreInOrder) {
    for (const Court court : {Court::main, Court::southern}) {
        long before = day(600, 1, 1);
        for (std::size_t i = 0; i < eraStarts.size(); ++i) {
            if (!inLine(eraStarts[i], court)) continue;
            EXPECT_GT(model::eraStartDays[i], before) << eraStarts[i].name;
            before = model::eraStartDays[i];
        }
    }
}

// The year table names a year by the era proclaimed in it: each of its eras begins with the start
// of that name in its court's line.
TEST(EraStarts, TheYearTableCountsEachEraFromTheYearOfItsStart) {
    for (const model::Era& era : model::allEras()) {
        const auto start = std::find_if(eraStarts.begin(), eraStarts.end(), [&](const EraStart& s) {
            return s.name == era.bareName && s.yearAtStart == 1 && inLine(s, era.court);
        });
        ASSERT_NE(start, eraStarts.end()) << era.name;
        EXPECT_EQ(start->lunarYear, era.first) << era.name;
    }
    // And every start of the main line is an era of the table, but for those the table does not
    // name: the eras and the reign before 大宝, 天平感宝, which lasted from 4月 to 7月 of 749, and the
    // eras after the table's last year.
    for (const EraStart& s : eraStarts) {
        if (s.line != EraLine::main || s.lunarYear < data::firstNamedYear || s.lunarYear > data::lastYear || s.name == "天平感宝") continue;
        const auto table = model::erasNamed(s.name);
        ASSERT_FALSE(table.empty()) << s.name;
        EXPECT_EQ(table.front().first, s.lunarYear) << s.name;
    }
}

// Where an era resumes (元弘 and 観応 in the north) or is taken over from the other court (正平 in
// the north, 明徳 in the south), its year at the start counts from its first start.
TEST(EraStarts, ResumedErasCountFromTheirFirstStart) {
    std::map<std::string_view, int> firstYear;
    int resumed = 0;
    for (const EraStart& s : eraStarts) {
        if (s.name.empty()) continue;  // the years without an era
        const auto [at, isNew] = firstYear.emplace(s.name, s.lunarYear);
        if (isNew) {
            EXPECT_EQ(s.yearAtStart, 1) << s.name;
        } else {
            ++resumed;
            EXPECT_EQ(s.yearAtStart, s.lunarYear - at->second + 1) << s.name;
        }
    }
    EXPECT_EQ(resumed, 5) << "元弘, 建武 (north), 正平, 観応, 明徳";
}

TEST(CalendarSystems, EachBeginsOnANewYearOfTheTable) {
    for (std::size_t i = 0; i < data::calendarSystems.size(); ++i) {
        const auto& system = data::calendarSystems[i];
        if (i > 0) {
            EXPECT_GT(system.fromLunarYear, data::calendarSystems[i - 1].fromLunarYear);
        }
        if (system.fromLunarYear < data::firstYear) continue;
        EXPECT_EQ(data::civilFromDays(model::newYearOf(system.fromLunarYear)), system.newYear) << system.name;
    }
}

// Both sides of every start, in every line it belongs to: the day before is still the era before
// it, the start day has the new era and its year (as ICU tests its era rules).
TEST(EraInForce, BothSidesOfEveryStart) {
    for (const Court court : {Court::main, Court::southern}) {
        const EraStart* before = nullptr;
        for (std::size_t i = 0; i < eraStarts.size(); ++i) {
            const EraStart& s = eraStarts[i];
            if (!inLine(s, court)) continue;
            const long first = model::eraStartDays[i];
            if (before != nullptr && first > data::firstDay) {
                const auto eve = model::eraInForce(first - 1, court);
                ASSERT_TRUE(eve);
                EXPECT_EQ(eve->start, before) << s.name << ": the day before";
            }
            if (first >= data::firstDay) {
                const auto on = model::eraInForce(first, court);
                ASSERT_TRUE(on);
                EXPECT_EQ(on->start, &s) << s.name;
                EXPECT_EQ(on->year, s.yearAtStart) << s.name;
            }
            before = &s;
        }
    }
}

TEST(EraInForce, KnownDays) {
    struct Row {
        CivilDate gregorian;
        Court court;
        const char* text;  // the era and year in force
        const char* why;
    };
    const Row rows[] = {
        {{698, 2, 19}, Court::main, "文武天皇2年", "the first day: the reign is counted from 697"},
        {{701, 5, 6}, Court::main, "文武天皇5年", "the eve of 大宝"},
        {{701, 5, 7}, Court::main, "大宝元年", "大宝元年3月21日"},
        {{749, 5, 8}, Court::main, "天平感宝元年", "天平感宝 from 4月14日"},
        {{749, 8, 23}, Court::main, "天平勝宝元年", "and 天平勝宝 from 7月2日 of the same year"},
        {{1860, 3, 24}, Court::main, "安政7年", "桜田門外の変, before the change of 3月18日"},
        {{1860, 4, 8}, Court::main, "万延元年", "万延元年3月18日"},
        {{1868, 10, 22}, Court::main, "慶応4年", "慶応4年9月7日"},
        {{1868, 10, 23}, Court::main, "明治元年", "明治元年9月8日"},
        {{1333, 7, 12}, Court::main, "正慶2年", "the north still in 正慶"},
        {{1333, 7, 12}, Court::southern, "元弘3年", "the south in 元弘"},
        {{1333, 7, 15}, Court::main, "元弘3年", "the north returns to 元弘"},
        {{1351, 12, 4}, Court::main, "正平6年", "正平一統"},
        {{1352, 5, 7}, Court::main, "観応3年", "the north back to 観応"},
        {{1392, 11, 26}, Court::southern, "元中9年", "the south's last day"},
        {{1392, 11, 27}, Court::southern, "明徳3年", "the courts united under 明徳"},
        {{1872, 12, 31}, Court::main, "明治5年", "the last lunisolar day"},
        {{1873, 1, 1}, Court::main, "明治6年", "the first Gregorian day"},
        {{1873, 1, 28}, Court::southern, "明治6年", "the last day of the lunisolar years, either line"},
        {{1873, 1, 29}, Court::main, "明治6年", "the first day after them"},
        {{1912, 7, 29}, Court::main, "明治45年", "the eve of 大正"},
        {{1912, 7, 30}, Court::main, "大正元年", "大正天皇's accession"},
        {{1926, 12, 24}, Court::main, "大正15年", ""},
        {{1926, 12, 25}, Court::main, "昭和元年", "昭和's first day, 大正's emperor died that day"},
        {{1989, 1, 7}, Court::main, "昭和64年", ""},
        {{1989, 1, 8}, Court::main, "平成元年", "from the day after the death"},
        {{2019, 4, 30}, Court::southern, "平成31年", "the courts are one line"},
        {{2019, 5, 1}, Court::main, "令和元年", ""},
        {{9999, 12, 31}, Court::main, "令和7981年", "the last day read"},
    };
    for (const Row& row : rows) {
        const auto era = model::eraInForce(day(row.gregorian.year, row.gregorian.month, row.gregorian.day), row.court);
        ASSERT_TRUE(era) << row.why;
        EXPECT_EQ(model::eraYearText(era->name(), era->year), row.text) << row.why;
    }
    EXPECT_FALSE(model::eraInForce(data::firstDay - 1, Court::main));
    EXPECT_FALSE(model::eraInForce(data::lastGregorianDay + 1, Court::main));
}

TEST(EraInForce, DocumentTexts) {
    struct Row {
        CivilDate gregorian;
        const char* text;
        const char* why;
    };
    const Row rows[] = {
        {{1860, 3, 24}, "安政7年3月3日", ""},
        {{1645, 1, 13}, "正保元年12月16日", "寛永21年12月16日 is the first day of 正保"},
        {{703, 6, 22}, "大宝3年閏4月30日", "a leap month"},
        {{1333, 7, 12}, "正慶2年5月22日（北朝）・元弘3年5月22日（南朝）", "the courts differ"},
        {{1334, 3, 13}, "建武元年1月29日", "both courts take 建武 on the same day"},
        {{1873, 1, 1}, "明治6年1月1日", "Gregorian from 1873"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(model::documentText(day(row.gregorian.year, row.gregorian.month, row.gregorian.day)), row.text) << row.why;
}

TEST(EraInForce, TheCourtsDifferFromTheSouthsFirstEraToTheUnion) {
    EXPECT_FALSE(model::courtsDiffer(day(1331, 9, 18)));
    EXPECT_TRUE(model::courtsDiffer(day(1331, 9, 19)));
    EXPECT_FALSE(model::courtsDiffer(day(1334, 3, 13))) << "建武 in both";
    EXPECT_TRUE(model::courtsDiffer(day(1336, 4, 19))) << "延元 in the south";
    EXPECT_FALSE(model::courtsDiffer(day(1351, 12, 4))) << "正平 in both";
    EXPECT_TRUE(model::courtsDiffer(day(1392, 11, 26)));
    EXPECT_FALSE(model::courtsDiffer(day(1392, 11, 27)));
    int differing = 0;
    for (long d = data::firstDay; d <= data::lastDay; ++d) differing += model::courtsDiffer(d) ? 1 : 0;
    EXPECT_GT(differing, 20000) << "about 61 years";
    EXPECT_LT(differing, 22000);
}

// 建徳: another list begins it on 正平25年2月5日, where most begin it on 7月24日. Each day between
// the two says so in its conversion, dated as that list dates it; no other day of the year does.
TEST(EraStarts, TheDaysAnotherListDatesByTheNextEraSaySo) {
    std::vector<long> noted;
    for (long d = model::newYearOf(1370); d < model::newYearOf(1371); ++d) {
        const std::string text = model::describe(*model::dayOf(d));
        if (text.find("を建徳元年") != std::string::npos) noted.push_back(d);
    }
    ASSERT_EQ(noted.size(), 166u);
    EXPECT_EQ(noted.front(), day(1370, 3, 11)) << "正平25年2月5日";
    EXPECT_EQ(noted.back(), day(1370, 8, 23)) << "正平25年7月23日, the day before 建徳 begins here";
    EXPECT_EQ(noted.back() - noted.front() + 1, 166) << "one run of days";
    EXPECT_EQ(model::dayNotes(*model::dayOf(day(1370, 4, 5))).back(),
              "正平25年3月1日（南朝）を建徳元年3月1日とする表もある（2月5日に建徳と改元したとする）");
}

TEST(EraChanges, InAYear) {
    const auto one = model::eraChangesIn(1860);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].start->name, "万延");
    EXPECT_EQ(one[0].days, day(1860, 4, 8));
    EXPECT_FALSE(one[0].split());
    const auto both = model::eraChangesIn(1334);
    ASSERT_EQ(both.size(), 1u) << "建武 in both courts on one day is one change";
    EXPECT_TRUE(both[0].north && both[0].south);
    const auto split = model::eraChangesIn(1352);
    ASSERT_EQ(split.size(), 2u) << "観応 again, then 文和";
    EXPECT_TRUE(split[0].north && !split[0].south);
    EXPECT_EQ(model::eraChangesIn(1861).size(), 1u) << "文久";
    EXPECT_TRUE(model::eraChangesIn(1862).empty());
    EXPECT_EQ(model::eraChangesIn(749).size(), 2u) << "天平感宝 and 天平勝宝";
    EXPECT_EQ(model::eraChangeLine(one[0], model::EuropeanCalendar::gregorian), "3月18日（グレゴリオ暦 1860年4月8日）万延に改元");
    EXPECT_EQ(model::eraChangeLine(split[0], model::EuropeanCalendar::gregorian), "3月15日（グレゴリオ暦 1352年5月7日）観応3年に改める（北朝）");
    EXPECT_EQ(model::eraChangeLine(split[0], model::EuropeanCalendar::julian), "3月15日（ユリウス暦 1352年4月29日）観応3年に改める（北朝）");
    ASSERT_EQ(model::eraChangesIn(1912).size(), 1u) << "a Gregorian year";
    EXPECT_EQ(model::eraChangesIn(1912)[0].start->name, "大正");
    EXPECT_EQ(model::eraChangesIn(1912)[0].days, day(1912, 7, 30));
    EXPECT_TRUE(model::eraChangesIn(1913).empty());
    int changes = 0;
    for (int y = data::firstYear; y <= data::lastYear; ++y) changes += static_cast<int>(model::eraChangesIn(y).size());
    const auto inCalendar = std::count_if(model::eraStartDays.begin(), model::eraStartDays.end(),
                                          [](long d) { return d >= data::firstDay && d <= data::lastDay; });
    EXPECT_EQ(changes, inCalendar - 1) << "every start of the calendar's days, 建武 once";
}

TEST(EraSpans, TheYearsAnEraMayBeWrittenIn) {
    struct Row {
        const char* name;
        int firstLunarYear, lastYear;
        CivilDate lastDay;
    };
    const Row rows[] = {
        {"安政", 1854, 7, {1860, 4, 7}},   {"万延", 1860, 2, {1861, 3, 28}},  {"天平感宝", 749, 1, {749, 8, 22}},
        {"文武天皇", 697, 5, {701, 5, 6}}, {"明治", 1868, 45, {1912, 7, 29}}, {"元中", 1384, 9, {1392, 11, 26}},
        {"建武", 1334, 5, {1338, 10, 18}}, {"正平", 1346, 25, {1370, 8, 23}}, {"元弘", 1331, 4, {1334, 3, 12}},
        {"大化", 645, 6, {650, 3, 24}},    {"白雉", 650, 5, {654, 11, 27}},   {"朱鳥", 686, 1, {686, 10, 4}},
        {"大正", 1912, 15, {1926, 12, 24}}, {"昭和", 1926, 64, {1989, 1, 7}}, {"令和", 2019, 7981, {9999, 12, 31}},
    };
    for (const Row& row : rows) {
        const model::EraSpan* span = model::eraSpanNamed(row.name);
        ASSERT_NE(span, nullptr) << row.name;
        EXPECT_EQ(span->firstLunarYear, row.firstLunarYear) << row.name;
        EXPECT_EQ(span->lastYear, row.lastYear) << row.name;
        EXPECT_EQ(data::civilFromDays(span->lastDay), row.lastDay) << row.name;
    }
    EXPECT_EQ(model::eraSpanNamed(""), nullptr) << "the years without an era are no era";
    EXPECT_EQ(model::messages::noSuchEraYear(*model::eraSpanNamed("安政"), 8).text, "安政は7年（グレゴリオ暦 1860年4月7日）まで");
    EXPECT_EQ(model::messages::noSuchEraYear(*model::eraSpanNamed("明治"), 46).text, "明治は45年（グレゴリオ暦 1912年7月29日）まで");
    EXPECT_EQ(model::messages::noSuchEraYear(*model::eraSpanNamed("令和"), 7982).text, "この暦は令和7981年（グレゴリオ暦 9999年12月31日）まで")
        << "令和 does not end there";
    EXPECT_EQ(model::messages::noSuchEraYear(*model::eraSpanNamed("天正"), 0).text, "年は元年（1年）からです");
}

// Every day in each court line: the era in force rises by a day at a time, the era year changes
// only at a start or at New Year, and the date a document of that day gives, typed into the
// reader, finds that day.
TEST(EraInForce, EveryDayInEachLineReadsBack) {
    for (const Court court : {Court::main, Court::southern}) {
        auto before = *model::eraInForce(data::firstDay, court);
        for (long d = data::firstDay + 1; d <= data::lastDay; ++d) {
            const auto era = model::eraInForce(d, court);
            ASSERT_TRUE(era);
            const auto date = *model::documentDate(d, court);
            if (era->start == before.start) {
                const bool newYear = date.month == 1 && !date.leap && date.day == 1;
                ASSERT_EQ(era->year, before.year + (newYear ? 1 : 0)) << d;
            } else {
                ASSERT_EQ(model::eraStartDays[static_cast<std::size_t>(era->start - eraStarts.data())], d);
            }
            before = *era;
            // The southern line is its own only while the courts differ.
            if (court == Court::southern && !model::courtsDiffer(d)) continue;
            const std::string text = model::eraYearText(era->name(), era->year) + (date.leap ? "閏" : "") +
                                     std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
            const auto back = model::readDate(text);
            const auto* read = std::get_if<model::DayRead>(&back);
            ASSERT_NE(read, nullptr) << text;
            ASSERT_EQ(read->day.days, d) << text;
            ASSERT_TRUE(read->remark.empty()) << text << ": " << read->remark;
        }
    }
}

// What the conversions write for a day of 1331..1392, one court's date or both ("正慶2年5月22日
// （北朝）・元弘3年5月22日（南朝）"), copied into the reader, finds that day again.
TEST(EraInForce, EveryDocumentTextOfTheTwoCourtsReadsBack) {
    for (long d = model::newYearOf(data::splitFirstYear); d < model::newYearOf(data::splitLastYear + 1); ++d) {
        const std::string text = model::documentText(d);
        const auto back = model::readDate(text);
        const auto* read = std::get_if<model::DayRead>(&back);
        ASSERT_NE(read, nullptr) << text << ": " << std::get<model::Message>(back).text;
        ASSERT_EQ(read->day.days, d) << text;
    }
}

}  // namespace
