// Era names in Latin letters: the one rule that makes them from the tables' katakana readings,
// the folding that lets a name typed otherwise compare, and every era read by its Latin name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/era.h"
#include "model/eranames.h"
#include "model/hepburn.h"
#include "model/utf8.h"

namespace {

using namespace nurukata::model;

// Rows from the usual romanized list of eras (the English Wikipedia's, modified Hepburn).
TEST(Hepburn, ReadingsInLatinLetters) {
    const std::pair<const char32_t*, const char*> rows[] = {
        {U"テンショウ", "Tenshō"},        {U"カンエイ", "Kan'ei"},         {U"アンセイ", "Ansei"},
        {U"テンピョウショウホウ", "Tenpyōshōhō"}, {U"ジョウオウ", "Jōō"}, {U"オウワ", "Ōwa"},
        {U"キョウホウ", "Kyōhō"},         {U"ゲンナ", "Genna"},            {U"テンオウ", "Ten'ō"},
        {U"テンノウ", "Tennō"},           {U"シュチョウ", "Shuchō"},       {U"ジンゴケイウン", "Jingokeiun"},
        {U"エンリャク", "Enryaku"},       {U"キュウジュ", "Kyūju"},        {U"メイジ", "Meiji"},
        {U"カキツ", "Kakitsu"},           {U"レイワ", "Reiwa"},            {U"ヘイセイ", "Heisei"},
        {U"ガンギョウ", "Gangyō"},        {U"ハクチ", "Hakuchi"},
        // The rules that no era reading needs today, as Hepburn writes them.
        {U"キッチョウ", "Kitchō"},        {U"ハッコウ", "Hakkō"},          {U"カーキ", "Kāki"},
        {U"ホンヤ", "Hon'ya"},            {U"オオウ", "Ōu"},
    };
    for (const auto& [katakana, latin] : rows) EXPECT_EQ(hepburn::romanized(katakana), latin) << latin;
}

TEST(Hepburn, NamesCompareAsTheyAreTyped) {
    const std::pair<const char32_t*, const char32_t*> rows[] = {
        {U"Tenshō", U"tensho"},  {U"TENSHO", U"tensho"},    {U"tensho", U"tensho"}, {U"Ten-shō", U"tensho"},
        {U"Tenshou", U"tensho"}, {U"Tenshô", U"tensho"},     {U"Kan'ei", U"kanei"},  {U"Kan’ei", U"kanei"},
        {U"Kanei", U"kanei"},    {U"Tempyō", U"tenpyo"},     {U"Kyūju", U"kyuju"},   {U"Kyuuju", U"kyuju"},
        {U"Ōwa", U"owa"},        {U"Jōō", U"joo"},           {U"Jouou", U"joo"},
    };
    for (const auto& [typed, compared] : rows) EXPECT_EQ(hepburn::folded(typed), compared) << utf8::encode(typed);
    const std::pair<const char32_t*, std::size_t> lengths[] = {
        {U"Tenshō10", 6}, {U"Kan'ei 1", 6}, {U"Ten-shō.10", 7}, {U"Tensho-10", 6}, {U"'Tensho", 0}, {U"天正", 0},
    };
    for (const auto& [text, length] : lengths) EXPECT_EQ(hepburn::nameLength(text), length) << utf8::encode(text);
}

// Every era is found by the Latin name of each of its readings, with the eras that share it.
TEST(Hepburn, EveryEraIsReadByItsLatinName) {
    for (const EraSpan& span : eraSpans()) {
        if (span.reading.empty()) continue;
        const std::string latin = hepburn::romanized(utf8::decode(span.reading));
        const std::u32string name = utf8::decode(latin);
        const EraMatch match = matchEra(name);
        EXPECT_EQ(match.length, name.size()) << latin;
        EXPECT_TRUE(std::any_of(match.keys.begin(), match.keys.end(), [&](const EraKey& k) { return k.span == &span; })) << latin;
    }
}

}  // namespace
