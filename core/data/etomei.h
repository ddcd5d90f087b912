#pragma once
// The sexagenary cycle (干支): 60 names, each a stem (of ten) followed by a branch (of twelve).

#include <array>
#include <string_view>

namespace nurukata::data {

inline constexpr int cycleLength = 60;

// builtinEtomei[n] is the name of cycle number n, 1 = 甲子 ... 60 = 癸亥; slot 0 is unused.
inline constexpr std::array<std::string_view, cycleLength + 1> builtinEtomei = {
    "",
    //      +0      +1      +2      +3      +4      +5      +6      +7      +8      +9
    /*  1 */ "甲子", "乙丑", "丙寅", "丁卯", "戊辰", "己巳", "庚午", "辛未", "壬申", "癸酉",
    /* 11 */ "甲戌", "乙亥", "丙子", "丁丑", "戊寅", "己卯", "庚辰", "辛巳", "壬午", "癸未",
    /* 21 */ "甲申", "乙酉", "丙戌", "丁亥", "戊子", "己丑", "庚寅", "辛卯", "壬辰", "癸巳",
    /* 31 */ "甲午", "乙未", "丙申", "丁酉", "戊戌", "己亥", "庚子", "辛丑", "壬寅", "癸卯",
    /* 41 */ "甲辰", "乙巳", "丙午", "丁未", "戊申", "己酉", "庚戌", "辛亥", "壬子", "癸丑",
    /* 51 */ "甲寅", "乙卯", "丙辰", "丁巳", "戊午", "己未", "庚申", "辛酉", "壬戌", "癸亥",
};

// The ten stems and twelve branches in their order, each with its reading, as the calendar's
// legend gives them.
struct Reading {
    std::string_view character;
    std::string_view reading;
};

inline constexpr std::array<Reading, 10> stems = {{
    {"甲", "きのえ"}, {"乙", "きのと"}, {"丙", "ひのえ"}, {"丁", "ひのと"}, {"戊", "つちのえ"},
    {"己", "つちのと"}, {"庚", "かのえ"}, {"辛", "かのと"}, {"壬", "みずのえ"}, {"癸", "みずのと"},
}};

inline constexpr std::array<Reading, 12> branches = {{
    {"子", "ね"}, {"丑", "うし"}, {"寅", "とら"}, {"卯", "う"}, {"辰", "たつ"}, {"巳", "み"},
    {"午", "うま"}, {"未", "ひつじ"}, {"申", "さる"}, {"酉", "とり"}, {"戌", "いぬ"}, {"亥", "い"},
}};

// Each name is its stem followed by its branch: a mistyped name breaks the build.
constexpr bool etomeiFollowsStemsAndBranches() {
    for (int n = 1; n <= cycleLength; ++n) {
        const auto stem = stems[static_cast<std::size_t>((n - 1) % 10)].character;
        const auto branch = branches[static_cast<std::size_t>((n - 1) % 12)].character;
        const auto name = builtinEtomei[static_cast<std::size_t>(n)];
        if (name.size() != stem.size() + branch.size() || !name.starts_with(stem) || !name.ends_with(branch))
            return false;
    }
    return true;
}
static_assert(etomeiFollowsStemsAndBranches());

}  // namespace nurukata::data
