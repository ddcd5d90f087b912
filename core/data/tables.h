#pragma once
// The program's tables, filled by the seven initialisations from the data compiled in: they run
// as the program is built, into the one table store that every part of the program reads.

#include <array>
#include <span>
#include <string_view>

#include "etomei.h"
#include "kijun.h"
#include "nendata.h"
#include "nengo.h"
#include "tennou.h"

namespace nurukata::data {

struct Tables {
    // nendata: the year record of each year; index = year - kijun (1..1175). 0 and 1176.. unused.
    std::array<std::string_view, 1201> nendata{};
    // etomei: the name of each cycle number 1..60.
    std::array<std::string_view, cycleLength + 1> etomei{};
    // tennou / tennounen: main-line emperors and their reign lengths, from 698.
    std::array<std::string_view, 86> tennou{};
    std::array<int, 86> tennounen{};
    // nantennou / nantennounen: southern-court emperors, from 1331.
    std::array<std::string_view, 5> nantennou{};
    std::array<int, 5> nantennounen{};
    // nengo / nengonen: main-line eras and their lengths, from 698.
    std::array<std::string_view, 233> nengo{};
    std::array<int, 233> nengonen{};
    // nannengo / nannengonen: southern-court eras, from 1331.
    std::array<std::string_view, 20> nannengo{};
    std::array<int, 20> nannengonen{};
};

// Stores the records of the years first..last, in ascending order, each once.
constexpr void storeRecords(Tables& t, int first, int last) {
    for (int y = first; y <= last; ++y) t.nendata[static_cast<std::size_t>(y - kijun)] = builtinRecords[static_cast<std::size_t>(y - kijun)];
}

// shoki: the cycle names, then the records of 698..900. (The Gregorian month lengths and kijun
// are constants; the year model takes its copy of the month lengths when it is made.)
constexpr void shoki(Tables& t) {
    t.etomei = builtinEtomei;
    storeRecords(t, firstYear, 900);
}
constexpr void shokib(Tables& t) { storeRecords(t, 901, 1200); }
constexpr void shokic(Tables& t) { storeRecords(t, 1201, 1500); }
constexpr void shokid(Tables& t) { storeRecords(t, 1501, 1700); }
constexpr void shokie(Tables& t) { storeRecords(t, 1701, lastYear); }

// shokif: the emperors of both courts.
constexpr void shokif(Tables& t) {
    t.tennou = tennouTable.names;
    t.tennounen = tennouTable.lengths;
    t.nantennou = nantennouTable.names;
    t.nantennounen = nantennouTable.lengths;
}

// shokig: the eras of both courts.
constexpr void shokig(Tables& t) {
    t.nengo = nengoTable.names;
    t.nengonen = nengoTable.lengths;
    t.nannengo = nannengoTable.names;
    t.nannengonen = nannengoTable.lengths;
}

// All seven initialisations, in the order the design gives them.
constexpr void fillTables(Tables& t) {
    shoki(t);
    shokib(t);
    shokic(t);
    shokid(t);
    shokie(t);
    shokif(t);
    shokig(t);
}

constexpr Tables filledTables() {
    Tables t;
    fillTables(t);
    return t;
}

// The one table store: the window, the year model and the conversions all read it.
inline constexpr Tables builtinTables = filledTables();

}  // namespace nurukata::data
