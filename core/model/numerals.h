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

#include <array>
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

// The kanji numerals: each digit with its value, each unit with its size.
struct KanjiNumeral {
    char32_t c;
    int value;  // 0..9 for a digit; 10, 20, 30, 100 or 1000 for a unit
};
inline constexpr KanjiNumeral kanjiNumerals[] = {
    {U'〇', 0},  {U'零', 0},  {U'一', 1},  {U'壱', 1},  {U'壹', 1},  {U'二', 2},  {U'弐', 2},   {U'貳', 2},   {U'三', 3},
    {U'参', 3},  {U'參', 3},  {U'四', 4},  {U'肆', 4},  {U'五', 5},  {U'伍', 5},  {U'六', 6},   {U'陸', 6},   {U'七', 7},
    {U'漆', 7},  {U'八', 8},  {U'捌', 8},  {U'九', 9},  {U'玖', 9},  {U'十', 10}, {U'拾', 10},  {U'廿', 20},  {U'卄', 20},
    {U'卅', 30}, {U'丗', 30}, {U'百', 100}, {U'佰', 100}, {U'千', 1000}, {U'阡', 1000}, {U'仟', 1000},
};

// Which characters of U+3000 .. U+9FFF (ideographs and their signs, where every kanji numeral
// lies) are numerals, a bit each: the reader asks of nearly every character it reads, and a bit
// is one lookup, where a switch over the numerals made a tree of branches at every place it was
// asked.
inline constexpr char32_t kanjiNumeralsFrom = 0x3000;
inline constexpr auto kanjiNumeralBits = [] {
    std::array<unsigned long long, (0xA000 - kanjiNumeralsFrom) / 64> bits{};
    for (const KanjiNumeral& n : kanjiNumerals) bits[(n.c - kanjiNumeralsFrom) / 64] |= 1ULL << ((n.c - kanjiNumeralsFrom) % 64);
    return bits;
}();

constexpr bool isNumeralCharacter(char32_t c) {
    if (c < 0x80) return c >= U'0' && c <= U'9';
    const char32_t at = c - kanjiNumeralsFrom;  // wraps round for c below: then past the bits
    return at < kanjiNumeralBits.size() * 64 && (kanjiNumeralBits[at / 64] >> (at % 64) & 1) != 0;
}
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
