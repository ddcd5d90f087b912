#pragma once
// The older and variant forms in which documents and older books print the characters of era
// names (慶應 for 慶応, 寶暦 for 宝暦, 貞觀 for 貞観), each with the form the era tables use. Only
// characters that occur in some era name have an entry; the reader compares era names in the
// standard forms, so 慶應四年 is 慶応四年.
//
// Two kinds of entry: the traditional forms (旧字体) that the post-war reform replaced, and the
// CJK compatibility ideographs whose canonical decomposition (Unicode NFC) is an era character or
// one of those traditional forms (text converted from older Japanese character sets carries them).

#include <array>
#include <cstddef>
#include <cstdint>

#include "search.h"

namespace nurukata::data {

struct CharacterVariant {
    char32_t variant;   // as printed: 應
    char32_t standard;  // as the era tables write it: 応
};

// eraCharacterVariants: sorted by the variant's code point, for a binary search.
// The table is laid out for reading row by row, against its source.
// clang-format off
inline constexpr std::array eraCharacterVariants = {
    //               variant    standard   as printed
    CharacterVariant{U'圀', U'国'},  // the 則天文字 form: 興圀
    CharacterVariant{U'國', U'国'},  // 興國
    CharacterVariant{U'壽', U'寿'},  // 壽永, 萬壽
    CharacterVariant{U'寬', U'寛'},  // 寬永, 寬政
    CharacterVariant{U'寳', U'宝'},  // 寳暦
    CharacterVariant{U'寶', U'宝'},  // 寶暦, 大寶
    CharacterVariant{U'德', U'徳'},  // 正德, 德治
    CharacterVariant{U'應', U'応'},  // 慶應, 應永
    CharacterVariant{U'曆', U'暦'},  // 延曆, 寶曆
    CharacterVariant{U'祿', U'禄'},  // 元祿, 天祿
    CharacterVariant{U'萬', U'万'},  // 萬延, 萬治
    CharacterVariant{U'觀', U'観'},  // 貞觀
    CharacterVariant{U'靈', U'霊'},  // 靈龜
    CharacterVariant{U'齊', U'斉'},  // 齊衡
    CharacterVariant{U'龜', U'亀'},  // 靈龜, 神龜, 寶龜
    CharacterVariant{U'\uF907', U'亀'},  // compatibility 龜
    CharacterVariant{U'\uF908', U'亀'},  // compatibility 龜
    CharacterVariant{U'\uF934', U'老'},  // compatibility 老: 養老
    CharacterVariant{U'\uF93C', U'禄'},  // compatibility 祿
    CharacterVariant{U'\uF98B', U'暦'},  // compatibility 曆
    CharacterVariant{U'\uF9B3', U'霊'},  // compatibility 靈
    CharacterVariant{U'\uFA19', U'神'},  // compatibility 神: 神亀, 神護景雲
    CharacterVariant{U'\uFA1A', U'祥'},  // compatibility 祥: 嘉祥
    CharacterVariant{U'\uFA1B', U'福'},  // compatibility 福: 天福
    CharacterVariant{U'\uFA53', U'禎'},  // compatibility 禎: 嘉禎
    CharacterVariant{U'\uFACE', U'亀'},  // compatibility 龜
    CharacterVariant{U'\U0002F870', U'宝'},  // compatibility 寳
    CharacterVariant{U'\U0002F872', U'寿'},  // compatibility 寿
    CharacterVariant{U'\U0002F956', U'福'},  // compatibility 福
};

constexpr bool variantsAreSortedAndDistinct() {
    for (std::size_t i = 1; i < eraCharacterVariants.size(); ++i)
        if (eraCharacterVariants[i - 1].variant >= eraCharacterVariants[i].variant) return false;
    for (const CharacterVariant& v : eraCharacterVariants)
        if (v.variant == v.standard) return false;
    return true;
}
static_assert(variantsAreSortedAndDistinct());

// A bit for each variant's code point modulo 1024. The reader folds the front of every date it
// reads, nearly all of whose characters are no variant: a clear bit says so without the search.
inline constexpr auto variantFilter = [] {
    std::array<std::uint64_t, 16> bits{};
    for (const CharacterVariant& v : eraCharacterVariants) bits[v.variant / 64 % 16] |= std::uint64_t{1} << (v.variant % 64);
    return bits;
}();

// Returns: the standard form of a character of an era name, or the character itself.
constexpr char32_t standardEraCharacter(char32_t c) {
    if ((variantFilter[c / 64 % 16] >> (c % 64) & 1) == 0) return c;
    const std::size_t at = partitionPoint(eraCharacterVariants, [&](const CharacterVariant& v) { return v.variant < c; });
    return at < eraCharacterVariants.size() && eraCharacterVariants[at].variant == c ? eraCharacterVariants[at].standard : c;
}

static_assert(standardEraCharacter(U'應') == U'応' && standardEraCharacter(U'応') == U'応');
static_assert(standardEraCharacter(U'\U0002F956') == U'福' && standardEraCharacter(U'圀') == U'国');

// clang-format on

}  // namespace nurukata::data
