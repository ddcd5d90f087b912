// Writes data/tenpouterms.h: the moments of 天保暦's solar terms and of the longitudes its 雑節
// hang on, by the true sun of model/truesun.h, so that no program computes them while it runs
// (each is found by Newton's steps on the sun's longitude, and the converter, given every year,
// computed all of them). tests/core/solarterms_test.cpp and zassetsu_test.cpp compute every
// moment again and compare.
// Usage: tenpouterms > data/tenpouterms.h   (tools/tenpou-terms)

#include <cstdio>

#include "data/solarterms.h"
#include "model/truesun.h"

int main() {
    using namespace nurukata;
    std::printf(R"(#pragma once
// The moments of 天保暦's 24 solar terms for the lists of 1844..1873 (the last: 1873's first
// terms, which fall in the last days of the lunar year 1872), and of the longitudes its 雑節 hang
// on, by the true sun of model/truesun.h (ERFA): the day (from 1970-01-01) and the seconds since
// Kyoto's apparent midnight. Written by tools/tenpou-terms; tests/core/solarterms_test.cpp and
// zassetsu_test.cpp compute each again and compare.

#include <array>
#include <cstdint>

#include "solarterms.h"

namespace nurukata::data {

struct TrueTermMoment {
    std::int32_t days;
    std::int32_t seconds;  // [0, 86399]
};

inline constexpr int firstTrueList = firstTrueSunYear;
inline constexpr int lastTrueList = lastYear + 1;

// tenpouTermMoments[list - firstTrueList][k]: term k (0 = 冬至 .. 23 = 大雪) of the list.
// Written by the tool, six moments a row.
// clang-format off
inline constexpr std::array<std::array<TrueTermMoment, termsInYear>, lastTrueList - firstTrueList + 1> tenpouTermMoments = {{
)");
    for (int list = data::firstTrueSunYear; list <= data::lastYear + 1; ++list) {
        std::printf("    // %d\n", list);
        for (int k = 0; k < data::termsInYear; ++k) {
            const model::truesun::KyotoMoment m = model::truesun::termMomentOfList(list, k);
            std::printf("%s{%ld, %d}%s", k % 6 == 0 ? (k == 0 ? "    {{" : "      ") : " ", m.days, m.seconds,
                        k == data::termsInYear - 1 ? "" : k % 6 == 5 ? ",\n" : ",");
        }
        std::printf("}},\n");
    }
    std::printf(R"(}};

// tenpouZassetsuMoments[list - firstTrueList][i]: the sun at tenpouZassetsuLongitudes[i]
// (data/solarterms.h: 冬土用, 春土用, 半夏生, 夏土用, 秋土用) within the list.
inline constexpr std::array<std::array<TrueTermMoment, tenpouZassetsuLongitudes.size()>, lastTrueList - firstTrueList + 1>
    tenpouZassetsuMoments = {{
)");
    for (int list = data::firstTrueSunYear; list <= data::lastYear + 1; ++list) {
        std::printf("    {{");
        for (std::size_t i = 0; i < data::tenpouZassetsuLongitudes.size(); ++i) {
            const model::truesun::KyotoMoment m = model::truesun::momentInList(list, data::tenpouZassetsuLongitudes[i]);
            std::printf("%s{%ld, %d}", i == 0 ? "" : ", ", m.days, m.seconds);
        }
        std::printf("}},  // %d\n", list);
    }
    std::printf(R"(}};
// clang-format on

}  // namespace nurukata::data
)");
}
