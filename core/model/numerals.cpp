#include "model/numerals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "data/etomei.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

bool isArabic(char32_t c) { return c >= U'0' && c <= U'9'; }

// The kanji numerals in the order of their code points, and for each word of the header's bits
// where its numerals begin among them: a numeral is found among the few of its word.
constexpr auto numeralsInOrder = [] {
    std::array<KanjiNumeral, std::size(kanjiNumerals)> sorted{};
    std::copy(std::begin(kanjiNumerals), std::end(kanjiNumerals), sorted.begin());
    std::sort(sorted.begin(), sorted.end(), [](const KanjiNumeral& a, const KanjiNumeral& b) { return a.c < b.c; });
    return sorted;
}();
constexpr auto firstNumeralOfWord = [] {
    std::array<std::size_t, kanjiNumeralBits.size() + 1> first{};
    for (std::size_t w = 0; w < kanjiNumeralBits.size(); ++w) first[w + 1] = first[w] + static_cast<std::size_t>(std::popcount(kanjiNumeralBits[w]));
    return first;
}();
static_assert(firstNumeralOfWord.back() == numeralsInOrder.size(), "each numeral has a bit of its own");

// The value of a kanji numeral, or -1 for any other character.
int kanjiValue(char32_t c) {
    if (c < 0x80 || !isNumeralCharacter(c)) return -1;
    const std::size_t word = (c - kanjiNumeralsFrom) / 64;
    for (std::size_t i = firstNumeralOfWord[word]; i < firstNumeralOfWord[word + 1]; ++i)
        if (numeralsInOrder[i].c == c) return numeralsInOrder[i].value;
    return -1;  // not reached: the bit is the numeral's
}

// The value of a kanji digit, or -1.
int kanjiDigit(char32_t c) {
    const int value = kanjiValue(c);
    return value < 10 ? value : -1;
}

bool isTen(char32_t c) { return c == U'十' || c == U'拾'; }
bool isTwenty(char32_t c) { return c == U'廿' || c == U'卄'; }
bool isThirty(char32_t c) { return c == U'卅' || c == U'丗'; }
bool isHundred(char32_t c) { return c == U'百' || c == U'佰'; }
bool isThousand(char32_t c) { return c == U'千' || c == U'阡' || c == U'仟'; }

// 千, 百, 十 (or 廿, 卅) and a last digit, in that order and each at most once; nothing for any
// other run.
std::optional<long> withUnits(std::u32string_view run) {
    long value = 0;
    std::size_t at = 0;
    // The digit at `at`, or -1: looked up once for the units tried there in turn.
    int digit = kanjiDigit(run[0]);
    // A unit with its coefficient: one digit 1..9 before it, or none for 1.
    const auto unit = [&](auto isThisUnit, long size) {
        const bool coefficient = at + 1 < run.size() && digit >= 1 && isThisUnit(run[at + 1]);
        if (!coefficient && !(at < run.size() && isThisUnit(run[at]))) return;
        value += (coefficient ? digit : 1) * size;
        at += coefficient ? 2 : 1;
        digit = at < run.size() ? kanjiDigit(run[at]) : -1;
    };
    unit(isThousand, 1000);
    unit(isHundred, 100);
    const std::size_t beforeTens = at;
    unit(isTen, 10);
    if (at == beforeTens && at < run.size() && (isTwenty(run[at]) || isThirty(run[at]))) {
        value += isTwenty(run[at++]) ? 20 : 30;
        digit = at < run.size() ? kanjiDigit(run[at]) : -1;
    }
    if (digit >= 1) {
        value += digit;
        ++at;
    }
    return at == run.size() ? std::optional<long>(value) : std::nullopt;
}

// Arabic digits, the most common, read as they are scanned; nothing when no digit stands first
// or a kanji numeral goes on the run, which the whole reading must judge.
std::optional<Numeral> arabicNumeral(std::u32string_view text) {
    std::size_t length = 0;
    long value = 0;
    for (; length < text.size() && isArabic(text[length]); ++length)
        value = std::min(numeralCap, value * 10 + static_cast<long>(text[length] - U'0'));
    if (length == 0 || (length < text.size() && isNumeralCharacter(text[length]))) return std::nullopt;
    return Numeral{Numeral::Kind::number, value, length};
}

// The 60 cycle names as pairs of characters, from the table of names.
struct Pair {
    char32_t stem, branch;
};
constexpr std::array<Pair, data::cycleLength + 1> cyclePairs = [] {
    std::array<Pair, data::cycleLength + 1> pairs{};
    for (std::size_t n = 1; n < pairs.size(); ++n) {
        const std::string_view name = data::builtinEtomei[n];
        const utf8::Decoded stem = utf8::decodeFirst(name);
        pairs[n] = {stem.c, utf8::decodeFirst(name.substr(stem.length)).c};
    }
    return pairs;
}();


bool isBranch(char32_t c) { return branchNumber(c) != 0; }

}  // namespace

namespace {

// The branches in their order, as a switch: the reader asks after every year's number whether a
// branch stands there. The proof below holds it to the table of names.
constexpr int branchOf(char32_t c) {
    switch (c) {
        case U'子': return 1;
        case U'丑': return 2;
        case U'寅': return 3;
        case U'卯': return 4;
        case U'辰': return 5;
        case U'巳': return 6;
        case U'午': return 7;
        case U'未': return 8;
        case U'申': return 9;
        case U'酉': return 10;
        case U'戌': return 11;
        case U'亥': return 12;
        default: return 0;
    }
}

// The stems, as a switch for the same reason.
constexpr bool isStem(char32_t c) {
    switch (c) {
        case U'甲': case U'乙': case U'丙': case U'丁': case U'戊': case U'己': case U'庚': case U'辛': case U'壬': case U'癸': return true;
        default: return false;
    }
}

constexpr bool stemsAndBranchesAreTheTables() {
    for (std::size_t n = 1; n <= 12; ++n)
        if (branchOf(cyclePairs[n].branch) != static_cast<int>(n) || (n <= 10 && !isStem(cyclePairs[n].stem))) return false;
    return true;
}
static_assert(stemsAndBranchesAreTheTables());

}  // namespace

int branchNumber(char32_t c) { return branchOf(c); }

Numeral readNumeral(std::u32string_view text) {
    if (const auto arabic = arabicNumeral(text)) return *arabic;
    // Kanji numerals, each looked up once: digits in place order (二〇), or with units (二十三),
    // which withUnits reads. Arabic digits among them make the run malformed.
    std::size_t length = 0;
    bool units = false, arabic = false;
    long inPlaceOrder = 0;
    for (; length < text.size() && isNumeralCharacter(text[length]); ++length) {
        const int value = kanjiValue(text[length]);  // -1 for an Arabic digit
        arabic = arabic || value < 0;
        units = units || value >= 10;
        if (value >= 0 && value < 10) inPlaceOrder = std::min(numeralCap, inPlaceOrder * 10 + value);
    }
    if (length == 0) return {Numeral::Kind::none, 0, 0};
    const std::optional<long> value = units ? withUnits(text.substr(0, length)) : arabic ? std::nullopt : std::optional<long>(inPlaceOrder);
    if (!value) return {Numeral::Kind::malformed, 0, length};
    return {Numeral::Kind::number, *value, length};
}

CycleName readCycleName(std::u32string_view text) {
    if (text.size() < 2 || !isStem(text[0]) || !isBranch(text[1])) return {CycleName::Kind::none, 0};
    for (int n = 1; n <= data::cycleLength; ++n)
        if (cyclePairs[static_cast<std::size_t>(n)].stem == text[0] && cyclePairs[static_cast<std::size_t>(n)].branch == text[1])
            return {CycleName::Kind::name, n};
    return {CycleName::Kind::invalid, 0};
}

}  // namespace nurukata::model
