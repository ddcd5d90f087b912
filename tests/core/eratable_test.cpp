// The table of era starts as other programs get it: each row's last day and years against the
// era in force on the days around it, and rows from the published lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/erastarts.h"
#include "model/era.h"
#include "model/eratable.h"

namespace {

using namespace nurukata;
using data::CivilDate;
using data::EraLine;
using model::Court;
using model::EraRow;
using model::eraTable;

Court courtOf(EraLine line) { return line == EraLine::south ? Court::southern : Court::main; }

const EraRow& rowNamed(std::string_view name, EraLine line = EraLine::main) {
    const auto& rows = eraTable();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const EraRow& r) { return r.start->name == name && r.start->line == line; });
    if (row == rows.end()) throw std::runtime_error("no row " + std::string(name));
    return *row;
}

// Every era of the start list is a row, once for each start of its, and nothing else is: the
// years without an era have none.
TEST(EraTable, HasARowForEveryStartOfAnEra) {
    std::size_t named = 0;
    for (const data::EraStart& s : data::eraStarts) named += !s.name.empty();
    ASSERT_EQ(eraTable().size(), named);
    EXPECT_EQ(eraTable().front().start->name, "大化");
    EXPECT_EQ(eraTable().back().start->name, "令和");
    for (const EraRow& row : eraTable()) EXPECT_FALSE(row.start->name.empty());
}

// Within the calendar, a row's first and last days are those on which its start is in force in its
// line, and the day after its last is another's; each day is dated as documents of that day date
// it. This is what the era of every converted day is found by, so the table and the records agree.
TEST(EraTable, FirstAndLastDaysAreTheErasInForce) {
    for (const EraRow& row : eraTable()) {
        const std::string name(row.start->name);
        const Court court = courtOf(row.start->line);
        if (row.first.days >= data::firstDay) {
            const auto date = model::documentDate(row.first.days, court);
            ASSERT_TRUE(date) << name;
            EXPECT_EQ(date->era.start, row.start) << name;
            EXPECT_EQ(date->era.year, row.first.eraYear) << name;
            EXPECT_EQ(data::civilFromDays(row.first.days), row.first.gregorian) << name;
        }
        if (!row.last) continue;
        ASSERT_LT(row.first.days, row.last->days) << name;
        EXPECT_EQ(data::civilFromDays(row.last->days), row.last->gregorian) << name;
        EXPECT_EQ(row.last->julian.has_value(), row.last->days < data::gregorianReformDay) << name;
        if (row.last->julian) {
            EXPECT_EQ(data::julianFromDays(row.last->days), *row.last->julian) << name;
        }
        if (row.last->days < data::firstDay) continue;
        const auto last = model::documentDate(row.last->days, court);
        ASSERT_TRUE(last) << name;
        EXPECT_EQ(last->era.start, row.start) << name;
        EXPECT_EQ(last->era.year, row.last->eraYear) << name;
        EXPECT_EQ(last->month, row.last->month) << name;
        EXPECT_EQ(last->leap, row.last->leap) << name;
        EXPECT_EQ(last->day, row.last->day) << name;
        EXPECT_NE(model::documentDate(row.last->days + 1, court)->era.start, row.start) << name;
    }
}

// The rows of a line follow one another, day after day, but where the years had no era. A row of
// the main line ends where the north's next start begins; the south's days of it end with the
// south's next start, and the row's note says so.
TEST(EraTable, EachLinesRowsFollowOneAnother) {
    for (const Court court : {Court::main, Court::southern}) {
        const EraRow* before = nullptr;
        for (const EraRow& row : eraTable()) {
            const EraLine line = row.start->line;
            if (line != EraLine::main && courtOf(line) != court) continue;
            if (before != nullptr) {
                const auto at = static_cast<std::size_t>(before->start - data::eraStarts.data());
                const long end = model::stretchOf(at, court).lastDay;
                if (end != before->last->days) {
                    EXPECT_TRUE(before->note.find("南朝では") != std::string::npos) << before->start->name;
                }
                if (end + 1 != row.first.days) {
                    EXPECT_TRUE(before->note.find("元号なし") != std::string::npos) << before->start->name << " to " << row.start->name;
                }
            }
            before = &row;
        }
    }
}

// Rows as the published lists give them (the Japanese Wikipedia list of eras, 日本書紀 for 645..686):
// the first and last days, the era years, the calendar system at the start and the name in Latin
// letters.
TEST(EraTable, RowsFromThePublishedLists) {
    struct Case {
        std::string_view name;
        EraLine line;
        int firstEraYear;
        CivilDate first, last;  // last {0, 0, 0}: in force now
        int years;
        std::string_view system, latin, why;
    };
    const Case cases[] = {
        {"大化", EraLine::main, 1, {645, 7, 20}, {650, 3, 24}, 6, "", "Taika", "before the calendar and its table of systems; ends the day before 白雉"},
        {"白雉", EraLine::main, 1, {650, 3, 25}, {654, 11, 27}, 5, "", "Hakuchi", "ends with no era after it"},
        {"文武天皇", EraLine::main, 1, {697, 8, 25}, {701, 5, 6}, 5, "儀鳳暦", "", "a reign, without a reading"},
        {"天平感宝", EraLine::main, 1, {749, 5, 8}, {749, 8, 22}, 1, "儀鳳暦", "Tenpyōkanpō", "three months, no year of the year table"},
        {"元徳", EraLine::main, 1, {1329, 9, 30}, {1332, 5, 30}, 4, "宣明暦", "Gentoku", "the main line runs on as the north's; the south's note"},
        {"元弘", EraLine::south, 1, {1331, 9, 19}, {1334, 3, 12}, 4, "宣明暦", "Genkō", "the south's own start"},
        {"元弘", EraLine::north, 3, {1333, 7, 15}, {1334, 3, 12}, 2, "宣明暦", "Genkō", "resumed by the north in its third year"},
        {"明徳", EraLine::south, 3, {1392, 11, 27}, {1394, 8, 9}, 3, "宣明暦", "Meitoku", "the south takes the north's era"},
        {"天正", EraLine::main, 1, {1573, 9, 4}, {1593, 1, 9}, 20, "宣明暦", "Tenshō", "ends the day before 文禄, after the reform"},
        {"寛永", EraLine::main, 1, {1624, 4, 17}, {1645, 1, 12}, 21, "宣明暦", "Kan'ei", "ン before a vowel"},
        {"明治", EraLine::main, 1, {1868, 10, 23}, {1912, 7, 29}, 45, "天保暦", "Meiji", "begun lunisolar, ended Gregorian"},
        {"大正", EraLine::main, 1, {1912, 7, 30}, {1926, 12, 24}, 15, "グレゴリオ暦", "Taishō", "Gregorian"},
        {"昭和", EraLine::main, 1, {1926, 12, 25}, {1989, 1, 7}, 64, "グレゴリオ暦", "Shōwa", "Gregorian"},
        {"令和", EraLine::main, 1, {2019, 5, 1}, {0, 0, 0}, 0, "グレゴリオ暦", "Reiwa", "in force now"},
    };
    for (const Case& c : cases) {
        const EraRow& row = rowNamed(c.name, c.line);
        EXPECT_EQ(row.first.eraYear, c.firstEraYear) << c.name << ": " << c.why;
        EXPECT_EQ(row.first.gregorian, c.first) << c.name << ": " << c.why;
        EXPECT_EQ(row.calendarSystem, c.system) << c.name << ": " << c.why;
        EXPECT_EQ(row.latin, c.latin) << c.name << ": " << c.why;
        if (c.last.year == 0) {
            EXPECT_FALSE(row.last) << c.name << ": " << c.why;
            EXPECT_FALSE(row.years()) << c.name << ": " << c.why;
            continue;
        }
        ASSERT_TRUE(row.last) << c.name << ": " << c.why;
        EXPECT_EQ(row.last->gregorian, c.last) << c.name << ": " << c.why;
        EXPECT_EQ(row.years(), c.years) << c.name << ": " << c.why;
    }
}

// The fields of a row as --eras writes them, and its sentence: the lunisolar days of a pre-calendar
// era's end, which no month table holds, the Julian dates only before the reform, the note of the
// years without an era given to the era they end.
TEST(EraTable, FieldsAndSentence) {
    const auto fields = model::eraFields(rowNamed("白雉"));
    const std::array<std::string, model::eraColumns.size()> expected = {
        "白雉", "ハクチ", "Hakuchi", "main", "1", "650", "2", "0", "15", "0650-03-25", "0650-03-22",
        "5", "654", "10", "0", "10", "0654-11-27", "0654-11-24", "5", "",
        "元号なし: 白雉5年10月10日の孝徳天皇崩御まで（その年の末まで用いたとする表もある）"};
    EXPECT_EQ(fields, expected);
    const auto reiwa = model::eraFields(rowNamed("令和"));
    for (std::string_view column : {"first_julian", "last_era_year", "last_gregorian", "last_julian", "years", "note"}) {
        const auto at = std::find(model::eraColumns.begin(), model::eraColumns.end(), column) - model::eraColumns.begin();
        EXPECT_EQ(reiwa[static_cast<std::size_t>(at)], "") << column;
    }
    EXPECT_EQ(model::eraRowText(rowNamed("明徳", EraLine::south)),
              "明徳（メイトク、Meitoku）（南朝）: 明徳3年閏10月5日（グレゴリオ暦 1392年11月27日（ユリウス暦 11月19日））から"
              "明徳5年7月4日（グレゴリオ暦 1394年8月9日（ユリウス暦 8月1日））まで（全3年）、宣明暦。"
              "南北朝合一（明徳の和約）: 南朝の元号は元中9年閏10月4日まで。一説に閏10月6日");
    EXPECT_EQ(rowNamed("元徳").note, "南朝では元徳3年8月8日（グレゴリオ暦 1331年9月18日（ユリウス暦 9月10日））まで");
    EXPECT_EQ(model::eraRowText(rowNamed("令和")), "令和（レイワ、Reiwa）: 令和元年5月1日（グレゴリオ暦 2019年5月1日）から、グレゴリオ暦");
}

}  // namespace
