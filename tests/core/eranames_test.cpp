// The eras by name, in older character forms and by reading: the variant table proved against the
// era names, and every era found by each way of writing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/eravariants.h"
#include "model/eranames.h"
#include "model/numerals.h"
#include "model/utf8.h"

namespace {

using namespace nurukata;
using model::EraSpan;

std::set<char32_t> eraCharacters() {
    std::set<char32_t> all;
    for (const EraSpan& span : model::eraSpans())
        for (const char32_t c : model::utf8::decode(span.name)) all.insert(c);
    return all;
}

// Every variant stands for a character that some era name has, and is not itself one: otherwise
// folding it would change an era name, or it would be there for nothing.
TEST(EraVariants, EachStandsForACharacterOfSomeEraName) {
    const std::set<char32_t> characters = eraCharacters();
    for (const data::CharacterVariant& v : data::eraCharacterVariants) {
        EXPECT_TRUE(characters.count(v.standard)) << std::hex << static_cast<unsigned>(v.variant);
        EXPECT_FALSE(characters.count(v.variant)) << std::hex << static_cast<unsigned>(v.variant);
    }
}

const EraSpan* found(std::u32string_view text) {
    const model::EraMatch match = model::matchEra(text);
    return match.keys.size() == 1 && match.length == text.size() ? match.keys.front().span : nullptr;
}

std::u32string hiragana(std::u32string katakana) {
    for (char32_t& c : katakana)
        if (c >= U'ァ' && c <= U'ヶ') c -= U'ァ' - U'ぁ';
    return katakana;
}

bool among(const model::EraMatch& match, std::size_t length, const EraSpan& span) {
    return match.length == length && std::any_of(match.keys.begin(), match.keys.end(), [&](const model::EraKey& k) { return k.span == &span; });
}

// Every era is found by its name, in every older form that the table gives its characters, and by
// its reading in katakana and hiragana: alone, or among the eras that share the reading.
TEST(EraNames, EveryEraByEachWayOfWritingIt) {
    for (const EraSpan& span : model::eraSpans()) {
        const std::u32string name = model::utf8::decode(span.name);
        EXPECT_EQ(found(name), &span) << span.name;
        for (const data::CharacterVariant& v : data::eraCharacterVariants) {
            std::u32string old = name;
            std::replace(old.begin(), old.end(), v.standard, v.variant);
            if (old == name) continue;
            EXPECT_EQ(found(old), &span) << span.name << " with " << std::hex << static_cast<unsigned>(v.variant);
        }
        const std::u32string reading = model::readingOf(span);
        if (reading.empty()) continue;
        EXPECT_TRUE(among(model::matchEra(reading), reading.size(), span)) << span.name;
        EXPECT_TRUE(among(model::matchEra(hiragana(reading)), reading.size(), span)) << span.name;
        EXPECT_TRUE(model::isReadingOf(span, reading) && model::isReadingOf(span, hiragana(reading))) << span.name;
    }
}

TEST(EraNames, TheLongestNameThatStandsThere) {
    EXPECT_EQ(found(U"天平勝宝"), model::eraSpanNamed("天平勝宝"));
    EXPECT_EQ(model::matchEra(U"天平勝宝元年").length, 4u) << "not 天平";
    EXPECT_EQ(model::matchEra(U"テンピョウショウホウ").keys.front().span, model::eraSpanNamed("天平勝宝"));
    const model::EraMatch shouhou = model::matchEra(U"ショウホウ");
    ASSERT_EQ(shouhou.keys.size(), 2u) << "承保 by the year table's reading, and 正保; not 天平勝宝";
    EXPECT_EQ(shouhou.keys[0].span, model::eraSpanNamed("承保"));
    EXPECT_EQ(shouhou.keys[1].span, model::eraSpanNamed("正保"));
    EXPECT_TRUE(model::matchEra(U"天昭").keys.empty());
    EXPECT_TRUE(model::matchEra(U"").keys.empty());
}

// The reader takes a text that begins with a numeral for a Western date: no era name may begin
// with one.
TEST(EraNames, NoNameBeginsWithANumeral) {
    for (const EraSpan& span : model::eraSpans())
        EXPECT_FALSE(model::isNumeralCharacter(model::utf8::decode(span.name).front())) << span.name;
}

TEST(EraNames, ReadingsTheYearTableGivesToo) {
    const std::pair<const char*, const char32_t*> rows[] = {
        {"天応", U"テンノウ"},     // the year table's reading beside the era-start list's テンオウ
        {"天応", U"てんおう"},
        {"天平勝宝", U"ショウホウ"},  // as the chronology shows it, beside the name
        {"承平", U"ショウヘイ"},
        {"承平", U"ジョウヘイ"},
    };
    for (const auto& [era, reading] : rows) EXPECT_TRUE(model::isReadingOf(*model::eraSpanNamed(era), reading)) << era;
    EXPECT_FALSE(model::isReadingOf(*model::eraSpanNamed("天正"), U"メイジ"));
    EXPECT_FALSE(model::isReadingOf(*model::eraSpanNamed("天正"), U"テンショ")) << "a reading is whole";
}

}  // namespace
