// The converter's record of a date: the document date in parts after the twelve columns, for a
// spreadsheet to sort and filter by; empty where the record names no day of its own.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "data/kijun.h"
#include "model/record.h"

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
