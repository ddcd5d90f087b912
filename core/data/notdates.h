#pragma once
// Words that hold the number of a day or a month and name no date: place names, the moon, a
// vegetable, sayings. Running text (model/scan.h) takes none of them for a date, and none moves
// the date that the dates after it are taken from. Each with why; the place names as the postal
// and the Geospatial Information Authority's lists write them.

#include <string_view>

namespace nurukata::data {

struct NotADate {
    std::u32string_view word;
    std::string_view why;
};

// clang-format off
inline constexpr NotADate notDates[] = {
    {U"十日町",     "a city of Niigata (十日町市)"},
    {U"六日町",     "a town of Niigata (南魚沼市)"},
    {U"七日町",     "a street of Aizu-Wakamatsu and of Yamagata"},
    {U"八日町",     "a street of Hachiōji and of Takayama"},
    {U"四日市",     "a city of Mie (四日市市)"},
    {U"廿日市",     "a city of Hiroshima (廿日市市)"},
    {U"二十日市",   "the same, written with 二十"},
    {U"五日市",     "a town of Tokyo (あきる野市) and a ward of Hiroshima (佐伯区)"},
    {U"八日市",     "a town of Shiga (東近江市)"},
    {U"二日市",     "a town of Fukuoka (筑紫野市)"},
    {U"三日市",     "towns of Niigata and Toyama"},
    {U"七日市",     "a town of Gunma (富岡市)"},
    {U"一日市",     "a town of Akita (八郎潟町)"},
    {U"十日市",     "places of Hiroshima and Okayama"},
    {U"三日月",     "the crescent moon"},
    {U"二十日大根", "the radish"},
    {U"廿日大根",   "the same, written with 廿"},
    {U"三日天下",   "a rule that lasts a few days (明智光秀's)"},
    {U"三日坊主",   "one who gives up after three days"},
    {U"三日三晩",   "three days and nights"},
    {U"一日中",     "all day long"},
    {U"一日一日",   "day after day"},
    {U"五月雨",     "the rains of early summer (さみだれ)"},
    {U"五月晴",     "a fine day in the rainy season"},
    {U"五月人形",   "the dolls of the boys' festival"},
    {U"五月蝿",     "noisy (うるさい)"},
    {U"正月飾",     "the New Year's decorations"},
};
// clang-format on

// Words before the number of a day or a month that make it a day that comes round, no date:
// 毎月十五日, 毎年三月.
inline constexpr std::u32string_view recurringWords[] = {U"毎月", U"毎年", U"毎日", U"月々", U"隔月"};

}  // namespace nurukata::data
