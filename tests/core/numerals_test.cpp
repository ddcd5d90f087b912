// Numbers as dates write them, in every way the reader accepts and the runs it refuses; cycle
// names against the table of names.

#include <gtest/gtest.h>

#include <string>

#include "data/etomei.h"
#include "model/numerals.h"
#include "model/utf8.h"

namespace {

using namespace nurukata;
using model::Numeral;
using model::readNumeral;
namespace utf8 = model::utf8;

TEST(Numerals, WellFormedNumbers) {
    const std::pair<const char32_t*, long> rows[] = {
        {U"1582", 1582},   {U"07", 7},        {U"0", 0},          // Arabic digits, leading zeros
        {U"一五八二", 1582}, {U"二〇", 20},      {U"〇三", 3},       // kanji digits in place order
        {U"一", 1},        {U"九", 9},        {U"十", 10},        {U"十一", 11},      {U"二十", 20},  {U"二十二", 22},
        {U"廿", 20},       {U"廿二", 22},     {U"卅", 30},        {U"三十", 30},      {U"一十", 10},  // a coefficient of one
        {U"百", 100},      {U"百五", 105},    {U"二百三十四", 234}, {U"百廿", 120},
        {U"千", 1000},     {U"二千六百", 2600}, {U"千八百七十三", 1873}, {U"七千九百八十一", 7981}, {U"千五", 1005},
        {U"弐阡六佰", 2600}, {U"壱仟", 1000},
        // 大字, the forms of formal documents, and the older variants of 廿 and 卅.
        {U"壱", 1},  {U"壹", 1},  {U"弐", 2},  {U"貳", 2},  {U"参", 3},  {U"參", 3},  {U"肆", 4},  {U"伍", 5},
        {U"陸", 6},  {U"漆", 7},  {U"捌", 8},  {U"玖", 9},  {U"拾", 10}, {U"壱拾参", 13}, {U"弐拾", 20},
        {U"卄", 20}, {U"丗", 30}, {U"零", 0},
        {U"99999999999999", model::numeralCap},  // capped, not overflowed
    };
    for (const auto& [text, value] : rows) {
        const Numeral n = readNumeral(text);
        EXPECT_EQ(n.kind, Numeral::Kind::number) << utf8::encode(text);
        EXPECT_EQ(n.value, value) << utf8::encode(text);
        EXPECT_EQ(n.length, std::u32string_view(text).size());
    }
}

TEST(Numerals, ANumberEndsWhereItsNumeralsEnd) {
    const Numeral n = readNumeral(U"二十二日丁卯");
    EXPECT_EQ(n.value, 22);
    EXPECT_EQ(n.length, 3u);
    EXPECT_EQ(readNumeral(U"年").kind, Numeral::Kind::none);
    EXPECT_EQ(readNumeral(U"").kind, Numeral::Kind::none);
}

// A run that follows none of the ways is refused whole: read as some number, it would find a day
// that the document does not name (十十日 was once read as 20).
TEST(Numerals, MalformedRuns) {
    const std::pair<const char32_t*, const char*> rows[] = {
        {U"十十", "two tens"},         {U"廿十", "tens after 廿"},      {U"卅廿", "two tens"},
        {U"二十三四", "two last digits"}, {U"〇十", "a zero coefficient"}, {U"一二十", "two coefficients"},
        {U"十〇", "zero after the tens"}, {U"百百", "two hundreds"},     {U"十百", "out of order"},
        {U"1十", "Arabic and kanji"},   {U"十5", "Arabic and kanji"},    {U"15八2", "Arabic and kanji digits"},
        {U"二廿", "a coefficient of 廿"},   {U"百千", "out of order"},       {U"千千", "two thousands"},
        {U"十千", "a coefficient of ten"},
    };
    for (const auto& [text, why] : rows) {
        const Numeral n = readNumeral(text);
        EXPECT_EQ(n.kind, Numeral::Kind::malformed) << utf8::encode(text) << ": " << why;
        EXPECT_EQ(n.length, std::u32string_view(text).size()) << "the whole run, for the message";
    }
}

TEST(CycleNames, EveryNameOfTheTableReadsAsItsNumber) {
    for (int n = 1; n <= data::cycleLength; ++n) {
        const std::u32string name = utf8::decode(data::builtinEtomei[static_cast<std::size_t>(n)]);
        const model::CycleName read = model::readCycleName(name + U"日");
        EXPECT_EQ(read.kind, model::CycleName::Kind::name);
        EXPECT_EQ(read.cycle, n);
    }
}

// A stem and a branch stand together only when both are odd or both even in their order: 60 of
// the 120 pairs.
TEST(CycleNames, PairsThatNeverStandTogether) {
    int names = 0, invalid = 0;
    for (const auto& stem : data::stems)
        for (const auto& branch : data::branches) {
            const std::u32string pair = utf8::decode(stem.character) + utf8::decode(branch.character);
            const auto kind = model::readCycleName(pair).kind;
            names += kind == model::CycleName::Kind::name;
            invalid += kind == model::CycleName::Kind::invalid;
        }
    EXPECT_EQ(names, 60);
    EXPECT_EQ(invalid, 60);
    EXPECT_EQ(model::readCycleName(U"甲").kind, model::CycleName::Kind::none) << "a stem alone";
    EXPECT_EQ(model::readCycleName(U"子甲").kind, model::CycleName::Kind::none) << "branch first";
}

}  // namespace
