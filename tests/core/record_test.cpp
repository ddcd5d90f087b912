// The converter's record of a date: the document date in parts after the twelve columns, for a
// spreadsheet to sort and filter by, and the day's notes after them; empty where the record names
// no day of its own.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>

#include "data/kijun.h"
#include "data/monthnames.h"
#include "model/record.h"
#include "model/utf8.h"

namespace {

using namespace nurukata;

std::array<std::string, 6> parts(const model::DateRecord& r) {
    return {std::string(r.era), std::string(r.era_year), std::string(r.lunar_year), std::string(r.month), std::string(r.leap), std::string(r.day)};
}

TEST(Record, TheDocumentDateInParts) {
    using Parts = std::array<std::string, 6>;
    const struct {
        const char* input;
        Parts parts;  // era, era_year, lunar_year, month, leap, day
        const char* why;
    } rows[] = {
        {"天正十年六月二日", {"天正", "10", "1582", "6", "0", "2"}, "本能寺の変"},
        {"大宝三年閏四月一日", {"大宝", "3", "703", "4", "1", "1"}, "a leap month"},
        {"元弘三年五月廿二日", {"正慶", "2", "1333", "5", "0", "22"}, "the split: the main line's era, the north's"},
        {"1860-03-24", {"安政", "7", "1860", "3", "0", "3"}, "the era in force, not the year table's 万延"},
        {"元禄十五年十二月十四日", {"元禄", "15", "1702", "12", "0", "14"}, "the lunisolar year, though the day is in January 1703"},
        {"文武天皇二年一月一日", {"文武天皇", "2", "698", "1", "0", "1"}, "before 大宝, the reign"},
        {"1873-01-01", {"明治", "6", "1873", "1", "0", "1"}, "明治6年, a Gregorian year"},
        {"天正", {"", "", "", "", "", ""}, "a year names no day of its own"},
        {"天正十年", {"", "", "", "", "", ""}, ""},
        {"天正二十一年", {"", "", "", "", "", ""}, "an error"},
    };
    for (const auto& row : rows) EXPECT_EQ(parts(model::convertRecord(row.input)), row.parts) << row.why;
}

std::array<std::string, 7> notes(const model::DateRecord& r) {
    return {std::string(r.solar_term), std::string(r.setsu_month), std::string(r.junichoku), std::string(r.shuku),
            std::string(r.botsunichi), std::string(r.zassetsu), std::string(r.rokuyo)};
}

// Each row checked by the rules by hand: the 直 counts from the day whose branch is the solar
// month's (建) and repeats on the day of a 節; 廿七宿 from each month's first 宿 (1月 室, 7月 張),
// 廿八宿 as (JDN + 11) mod 28; 六曜 as (month + day) mod 6, 0 = 大安.
TEST(Record, TheDayNotes) {
    using Notes = std::array<std::string, 7>;
    const Notes none{"", "", "", "", "", "", ""};
    const struct {
        const char* input;
        Notes notes;  // solar_term, setsu_month, junichoku, shuku, botsunichi, zassetsu, rokuyo
        const char* why;
    } rows[] = {
        {"天正十年一月五日", {"立春", "寅（立春から）", "開", "胃", "0", "", "大安"},
         "立春 (1582-02-07, a 甲子 day) opens 寅; the 直 of the 亥 day before in 丑, 開, repeats; 1月5日 is four after 室"},
        {"1582-02-06", {"", "丑（小寒から）", "開", "婁", "0", "冬土用18日目", "仏滅"},
         "the day before: no 節分, which the calendars printed from 1685; the last day of 冬土用, begun on 1582-01-20"},
        {"0870-08-22", {"処暑", "申（立秋から）", "成", "婁", "1", "", "赤口"},
         "a 中気 of 宣明暦 at midnight exactly (小余 0): its own day is the 没日; 7月18日 is 17 after 張"},
        {"1860-02-03", {"", "丑（小寒から）", "建", "婁", "0", "冬土用17日目・節分", "赤口"},
         "節分, the day before 立春, the last of 冬土用 (the sun at 297° on 18 January); a 丑 day in 丑: 建; JDN 2400444: 婁"},
        {"1860-05-01", {"", "辰（清明から）", "除", "觜", "0", "春土用15日目・八十八夜", "先勝"},
         "八十八夜, 立春 (4 February) the first day, in 春土用 (from 17 April); 閏3月11日 as 3月; the two in one field"},
        {"1860-08-31", {"", "申（立秋から）", "閉", "亢", "0", "二百十日", "先負"}, "二百十日"},
        {"1873-01-01", none, "明治5年12月3日, never used: no calendar printed its notes"},
        {"天正十年", none, "a year record names no day of its own"},
        {"天正十三月", none, "an error"},
    };
    for (const auto& row : rows) EXPECT_EQ(notes(model::convertRecord(row.input)), row.notes) << row.input << ": " << row.why;
}

// The solar month is written so that it cannot be read as a month's name (卯月 is the 4th lunar
// month): over every day, no value of the column is a name of data/monthnames.h, ends in 月, or
// lacks the 節 that opens it.
TEST(Record, NoSolarMonthReadsAsAMonthsName) {
    std::set<std::string> written;
    for (int year = data::firstYear; year <= data::lastYear; ++year)
        for (const model::DateRecord& r : model::yearRecords(year))
            if (!r.setsu_month.empty()) written.insert(std::string(r.setsu_month));
    EXPECT_EQ(written.size(), 14u) << "12 solar months, the one opened at 345° named three ways";
    const struct {
        const char* input;
        const char* setsuMonth;
        const char* why;
    } rows[] = {
        {"1582-03-09", "卯（驚蟄から）", "the day of 驚蟄, the 節 at 345° as 宣明暦 named it"},
        {"1700-03-20", "卯（啓蟄から）", "as the calendars from 1685 named it"},
        {"0730-03-20", "卯（雨水から）", "under 儀鳳暦 雨水 was the 節 at 345°, 啓蟄 the 中気 before it"},
    };
    for (const auto& row : rows) EXPECT_EQ(model::convertRecord(row.input).setsu_month, row.setsuMonth) << row.why;
    for (const std::string& value : written) {
        for (const data::MonthName& name : data::monthNames) EXPECT_NE(value, model::utf8::encode(name.name));
        EXPECT_FALSE(value.ends_with("月")) << value;
        EXPECT_TRUE(value.ends_with("から）")) << value;
    }
}

// Every day's parts: they write the main line's date of the japanese column again, and sorted as
// numbers (the leap month after its month) they are the days in order.
TEST(Record, EveryDaysPartsAreItsDateAndSortInDayOrder) {
    std::tuple<int, int, int, int> before{0, 0, 0, 0};
    for (int year = data::firstYear; year <= data::lastYear; ++year)
        for (const model::DateRecord& r : model::yearRecords(year)) {
            const auto [era, eraYear, lunarYear, month, leap, day] = parts(r);
            const std::string written = era + (eraYear == "1" ? "元" : eraYear) + "年" + (leap == "1" ? "閏" : "") + month + "月" + day + "日";
            ASSERT_EQ(r.japanese.substr(0, written.size()), written) << r.input;
            ASSERT_TRUE(r.japanese.size() == written.size() || r.japanese.substr(written.size()).starts_with("（北朝）")) << r.input;
            const std::tuple<int, int, int, int> key{std::stoi(lunarYear), std::stoi(month), leap == "1" ? 1 : 0, std::stoi(day)};
            ASSERT_LT(before, key) << r.input;
            before = key;
        }
}

}  // namespace
