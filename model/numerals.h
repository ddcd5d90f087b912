#pragma once
// Numbers and cycle names as dates write them.
//
// A number is written in one of three ways, never mixed:
//   - Arabic digits (full-width ones are ASCII by then): 1582, 06;
//   - kanji digits in place order: 一五八二, 二〇;
//   - kanji with units: 千, then 百, then 十 (or 廿 20, 卅 30), then a last digit, each at most once
//     and in that order; a coefficient of 千, 百 or 十 is one digit from 一 to 九 (二十二, 百五, 壱拾参,
//     二千六百: the 皇紀 years have four digits).
// A digit is 〇/零, 一/壱/壹, 二/弐/貳, 三/参/參, 四/肆, 五/伍, 六/陸, 七/漆, 八/捌, 九/玖 (the 大字 beside the
// common forms); 十/拾, 廿/卄, 卅/丗, 百/佰 and 千/阡/仟 are the units. A run of numeral characters that follows
// none of these ways (十十, 廿十, 二十三四, 1十) is malformed, not read as some number.

#include <cstddef>
#include <string_view>

namespace nurukata::model {

// Every number read is capped here: far beyond any year, month or day, and small enough for int.
inline constexpr long numeralCap = 100000;

struct Numeral {
    enum class Kind { none, malformed, number };
    Kind kind;
    long value;          // for a number: its value, at most numeralCap
    std::size_t length;  // the numeral characters it takes (for a malformed one, the whole run)
};

// The value of a kanji digit, or -1. Inline, as are the tests below: the reader asks them of
// nearly every character it reads.
constexpr int kanjiDigit(char32_t c) {
    switch (c) {
        case U'〇': case U'零': return 0;
        case U'一': case U'壱': case U'壹': return 1;
        case U'二': case U'弐': case U'貳': return 2;
        case U'三': case U'参': case U'參': return 3;
        case U'四': case U'肆': return 4;
        case U'五': case U'伍': return 5;
        case U'六': case U'陸': return 6;
        case U'七': case U'漆': return 7;
        case U'八': case U'捌': return 8;
        case U'九': case U'玖': return 9;
        default: return -1;
    }
}

// True for 十/拾, 廿/卄, 卅/丗, 百/佰 and 千/阡/仟.
constexpr bool isNumeralUnit(char32_t c) {
    switch (c) {
        case U'十': case U'拾': case U'廿': case U'卄': case U'卅': case U'丗': case U'百': case U'佰': case U'千': case U'阡': case U'仟': return true;
        default: return false;
    }
}

constexpr bool isNumeralCharacter(char32_t c) { return (c >= U'0' && c <= U'9') || kanjiDigit(c) >= 0 || isNumeralUnit(c); }
// The number at the front of `text`; Kind::none when no numeral character stands there.
Numeral readNumeral(std::u32string_view text);

// A cycle name (干支) at the front of a text: a stem followed by a branch.
struct CycleName {
    enum class Kind { none, invalid, name };
    Kind kind;   // invalid: a stem and a branch that never stand together (甲丑)
    int cycle;   // for a name: its cycle number, 1..60
};
// Reads two characters at most; Kind::none when no stem and branch stand there.
CycleName readCycleName(std::u32string_view text);
// The branch (支) that a character names: 1 for 子 .. 12 for 亥, the branch of cycle names 1 .. 12;
// 0 for any other character. Registers give a year by its branch alone (文久三亥年).
int branchNumber(char32_t c);

}  // namespace nurukata::model
