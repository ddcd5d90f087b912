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

bool isNumeralCharacter(char32_t c);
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
