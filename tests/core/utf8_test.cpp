// The strict UTF-8 decoder and the cleaning of input text: well-formed sequences at the edges of
// each length, each kind of ill-formed one, every scalar value there and back, and what cleaning
// keeps, drops and changes.

#include <gtest/gtest.h>

#include <string>

#include "model/input.h"
#include "model/utf8.h"

namespace {

using namespace nurukata::model;

TEST(Utf8, WellFormedSequencesAtTheEdgesOfEachLength) {
    const std::pair<const char*, char32_t> rows[] = {
        {"\x00", U'\0'},         {"\x7F", U'\x7F'},       {"\xC2\x80", U'\u0080'},         {"\xDF\xBF", U'\u07FF'},
        {"\xE0\xA0\x80", U'\u0800'}, {"\xED\x9F\xBF", U'\uD7FF'}, {"\xEE\x80\x80", U'\uE000'}, {"\xEF\xBF\xBF", U'\uFFFF'},
        {"\xF0\x90\x80\x80", U'\U00010000'}, {"\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
    };
    for (const auto& [bytes, c] : rows) {
        const std::string text = c == 0 ? std::string(1, '\0') : std::string(bytes);
        EXPECT_EQ(utf8::decode(text), std::u32string(1, c)) << static_cast<unsigned>(c);
    }
}

// Each ill-formed sequence is one replacement character, of the length its first byte announces
// or as far as its continuation bytes go; what follows it is read as it stands.
TEST(Utf8, EachIllFormedSequenceIsOneReplacementCharacter) {
    const std::u32string r(1, utf8::replacement);
    const std::pair<std::string, std::u32string> rows[] = {
        {"\xC0\xB1", r},                     // overlong "1"
        {"\xC1\xBF", r},                     // overlong DEL
        {"\xE0\x80\xB1", r},                 // overlong, three bytes
        {"\xE0\x9F\xBF", r},                 // U+07FF in three bytes
        {"\xF0\x8F\xBF\xBF", r},             // U+FFFF in four
        {"\xED\xA0\x80", r},                 // the first surrogate
        {"\xED\xBF\xBF", r},                 // the last
        {"\xF4\x90\x80\x80", r},             // U+110000
        {"\xF7\xBF\xBF\xBF", r},             // the largest four-byte value
        {"\xF8\x88\x80\x80\x80", r},         // a five-byte form
        {"\xFC\x84\x80\x80\x80\x80", r},     // a six-byte form
        {"\x80", r},                         // a continuation byte alone
        {"\xBF\xBF", r + r},                 // two of them
        {"\xFE", r},
        {"\xFF", r},
        {"\xE5\xB9", r},                     // cut short at the end
        {"\xE5\xB9" "1", r + U"1"},          // and before an ASCII character, which stays
        {"\xF0\x9F\x98" "\xE5\xB9\xB4", r + U"年"},  // and before a whole character
        {"\xC0\xB1\xC0\xB5\xC0\xB8\xC0\xB2", r + r + r + r},
    };
    for (const auto& [bytes, expected] : rows) EXPECT_EQ(utf8::decode(bytes), expected) << bytes;
}

TEST(Utf8, EveryScalarValueThereAndBack) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c == 0xD800) c = 0xE000;
        std::string bytes;
        utf8::append(bytes, c);
        const utf8::Decoded d = utf8::decodeFirst(bytes);
        ASSERT_EQ(d.c, c);
        ASSERT_EQ(d.length, bytes.size());
    }
}

std::u32string cleaned(const std::string& input) { return std::u32string(cleanInput(input).view()); }

TEST(InputCleaning, WhatGoesWhatChangesWhatStays) {
    const std::pair<const char*, const char32_t*> rows[] = {
        {"\uFEFF天正", U"天正"},                                   // byte-order mark
        {"\u200E\u200F\u202A\u202B\u202C\u202D\u202E天", U"天"},  // directional marks and overrides
        {"\u2066\u2067\u2068\u2069\u061C天", U"天"},               // isolates, the Arabic letter mark
        {"天\u200B\u200C\u200D\u2060\u00AD正", U"天正"},          // zero-width characters, soft hyphen
        {"慶\uFE00応\U000E0100", U"慶応"},                       // variation selectors
        {" \t\r\n\u00A0\u2002\u2003\u2009\u202F\u205F\u30001", U"1"},  // spaces of every width
        {"１５８２－０７／０１（Ｊ）", U"1582-07/01(J)"},             // full-width ASCII
        {"‐‑‒–−", U"-----"},                                   // dashes between numbers
        {"ﾃﾝｼｮｳ", U"テンショウ"},                                  // half-width katakana
        {"ｶﾞｷﾞｸﾞｹﾞｺﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞﾂﾞ", U"ガギグゲゴパピプペポヴヅ"},  // with their sound marks
        {"ｱﾞﾟ", U"ア゛゜"},                                       // a mark that joins nothing stays a mark
        {"｢ﾒｲｼﾞ｣｡", U"「メイジ」。"},                              // half-width brackets and full stop
        {"—ー〜", U"—ー〜"},                                      // a long dash, the long vowel mark: not hyphens
        {"\x01\x7F", U"\x01\x7F"},                               // control characters stay, to be refused
    };
    for (const auto& [input, expected] : rows) EXPECT_EQ(cleaned(input), std::u32string(expected)) << input;
}

TEST(InputCleaning, ALongTextIsCutAtTheCapacity) {
    const CleanInput exact = cleanInput(std::string(CleanInput::capacity, '1'));
    EXPECT_FALSE(exact.tooLong);
    EXPECT_EQ(exact.size, CleanInput::capacity);
    const CleanInput over = cleanInput(std::string(CleanInput::capacity + 1, '1'));
    EXPECT_TRUE(over.tooLong);
    EXPECT_EQ(over.size, CleanInput::capacity);
    EXPECT_FALSE(cleanInput(std::string(10000, ' ') + "1582").tooLong) << "what goes does not count";
}

TEST(InputCleaning, Excerpts) {
    EXPECT_EQ(excerpt(U"天正十年"), "天正十年");
    EXPECT_EQ(excerpt(U"12345678901234567"), "1234567890123456…");
    EXPECT_EQ(excerpt(U"a\x1b\x85z"), "a\uFFFD\uFFFDz");
    EXPECT_EQ(excerpt(U"abc", 2), "ab…");
}

}  // namespace
