#pragma once
// The names that documents, letters and colophons give the lunisolar months in place of their
// numbers: the Japanese names (和風月名) in their usual writings, the other names of the first and
// the last month, and the season names of Chinese usage (孟春 … 季冬: the first, middle and last
// month of each season). Each stands for its number, after 閏 as well (閏弥生 is 閏3月).
//
// From the Japanese Wikipedia articles on 和風月名 and on each month's name; only writings that
// are found in dated documents, and that no other word of a date begins with, are listed.

#include <array>
#include <string_view>

namespace nurukata::data {

struct MonthName {
    std::u32string_view name;  // as written: 弥生
    int month;                 // 1..12
};

// monthNames: by month. No name begins another, so the one that stands at a place is the one meant.
// The table is laid out for reading row by row, against its source.
// clang-format off
inline constexpr std::array monthNames = {
    //        name        month   reading, or what it is
    MonthName{U"睦月", 1},      // むつき
    MonthName{U"端月", 1},      // たんげつ, the first month
    MonthName{U"孟春", 1},      // the first month of spring
    MonthName{U"如月", 2},      // きさらぎ
    MonthName{U"衣更着", 2},    // きさらぎ
    MonthName{U"仲春", 2},
    MonthName{U"弥生", 3},      // やよい
    MonthName{U"彌生", 3},      // the older form of 弥
    MonthName{U"季春", 3},
    MonthName{U"卯月", 4},      // うづき
    MonthName{U"孟夏", 4},
    MonthName{U"皐月", 5},      // さつき
    MonthName{U"皋月", 5},      // 皋, a form of 皐
    MonthName{U"仲夏", 5},
    MonthName{U"水無月", 6},    // みなづき
    MonthName{U"季夏", 6},
    MonthName{U"文月", 7},      // ふみづき
    MonthName{U"文披月", 7},    // ふみひろげづき
    MonthName{U"孟秋", 7},
    MonthName{U"葉月", 8},      // はづき
    MonthName{U"仲秋", 8},
    MonthName{U"長月", 9},      // ながつき
    MonthName{U"季秋", 9},
    MonthName{U"神無月", 10},   // かんなづき
    MonthName{U"神在月", 10},   // かみありづき, as 出雲 names it
    MonthName{U"孟冬", 10},
    MonthName{U"霜月", 11},     // しもつき
    MonthName{U"仲冬", 11},
    MonthName{U"師走", 12},     // しわす
    MonthName{U"極月", 12},     // ごくげつ
    MonthName{U"臘月", 12},     // ろうげつ
    MonthName{U"季冬", 12},
};

// Every month has its Japanese name and its season name at least, and no name begins another.
constexpr bool everyMonthNamed() {
    for (int month = 1; month <= 12; ++month) {
        int names = 0;
        for (const MonthName& m : monthNames) names += m.month == month ? 1 : 0;
        if (names < 2) return false;
    }
    for (const MonthName& m : monthNames) {
        if (m.month < 1 || m.month > 12 || m.name.size() < 2) return false;
        for (const MonthName& other : monthNames)
            if (&other != &m && other.name.starts_with(m.name)) return false;
    }
    return true;
}
static_assert(everyMonthNamed());
static_assert(monthNames.size() == 32 && monthNames.front().name == U"睦月" && monthNames.back().name == U"季冬");

// clang-format on

}  // namespace nurukata::data
