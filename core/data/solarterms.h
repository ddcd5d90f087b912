#pragma once
// The constants by which each calendar system placed the 24 solar terms (二十四節気), the years
// each system computed them, and where the terms are uncertain. Compiled from the National
// Astronomical Observatory's calendar wiki (暦Wiki: 宣明暦, 貞享暦, 宝暦暦, 寛政暦, 天保暦), the
// constants table of the zakuro library (doc/version/section/const.md, after 『日本暦日原典』 and
// 『歴代天文律暦等志彙編』), the when_exe library (五紀暦), and 内田正男『日本暦日原典』.

#include <array>
#include <cstdint>
#include <string_view>

#include "calendarsystems.h"
#include "kijun.h"
#include "rules.h"

namespace nurukata::data {

// --- The names of the terms -----------------------------------------------------------------

// A term's index counts from the winter solstice, as the terms of a lunisolar year do: 0 = 冬至
// (270°), 1 = 小寒, ..., 23 = 大雪 (255°). The even indices are the 中気, which name the months;
// the odd ones the 節, which begin the solar months.
inline constexpr int termsInYear = 24;

constexpr int termLongitude(int index) { return (270 + 15 * index) % 360; }
constexpr bool isChuki(int index) { return index % 2 == 0; }

// termNames: as the calendars from 貞享暦 (1685) on print them.
inline constexpr std::array<std::string_view, termsInYear> termNames = {
    "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄", "春分", "清明", "穀雨", "立夏", "小満", "芒種",
    "夏至", "小暑", "大暑", "立秋", "処暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪",
};
inline constexpr int termAt330 = 4;  // 正月中
inline constexpr int termAt345 = 5;  // 二月節

// The names of the terms at 330° and 345° by period. The Han calendars had 啓蟄 before 雨水;
// 景帝's name 啓 made it 驚蟄, and it moved after 雨水. The Tang 麟徳暦, which Japan used as
// 儀鳳暦, restored 啓蟄 and its place as 正月中; the 大衍暦 went back to 雨水 and 驚蟄, and
// the 具注暦 of Japan under it and 宣明暦 wrote 驚蟄 as 二月節 (宣明暦's terms of 貞観4年正月 run
// 雨水, then the 節 at 345°). 貞享暦 kept that order and changed the character back: 啓蟄. (The
// Japanese and Chinese Wikipedia articles on 啓蟄/驚蟄.)
struct SpringTermNames {
    int fromLunarYear;
    std::string_view at330;
    std::string_view at345;
};
inline constexpr std::array springTermNames = {
    SpringTermNames{firstYear, "啓蟄", "雨水"},  // 儀鳳暦
    SpringTermNames{764, "雨水", "驚蟄"},        // 大衍暦, 五紀暦, 宣明暦
    SpringTermNames{1685, "雨水", "啓蟄"},       // 貞享暦 to 天保暦
};

// --- The systems ----------------------------------------------------------------------------

enum class TermSystem : std::uint8_t { gihou, taien, goki, senmyou, joukyou, houreki, shuuseiHoureki, kansei, tenpou };

inline constexpr std::array<std::string_view, 9> termSystemNames = {
    "儀鳳暦", "大衍暦", "五紀暦", "宣明暦", "貞享暦", "宝暦暦", "修正宝暦暦", "寛政暦", "天保暦",
};
constexpr std::string_view nameOf(TermSystem s) { return termSystemNames[static_cast<std::size_t>(s)]; }

// The Tang-line systems count in whole parts of a day. The winter solstice that precedes New
// Year of lunar year Y (天正冬至) lies T = ((epochYears + Y - epochYear) * yearParts) mod
// (60 * partsPerDay) parts after a 甲子 midnight: its 大余 T / partsPerDay is the cycle number of
// its day (0 = 甲子), its 小余 the parts of that day.
struct TangConstants {
    TermSystem system;
    std::int64_t partsPerDay;  // 日法 (統法)
    std::int64_t yearParts;    // the year in parts (策実, 章歳)
    std::int64_t epochYears;   // 積年: the years from the 上元 to the 天正冬至 of epochYear
    int epochYear;
};
inline constexpr std::array tangConstants = {
    //           system              parts  year      積年      at
    TangConstants{TermSystem::gihou, 1340, 489428, 269880, 664},       // 365.24478 days
    TangConstants{TermSystem::taien, 3040, 1110343, 96961740, 724},    // 365.24441 days
    // when_exe counts 五紀暦 from a 甲子 midnight solstice on day -96608689 of the Julian Day
    // count; the 天正冬至 of 858 is 270074 of its years (122357/335 days) later.
    TangConstants{TermSystem::goki, 1340, 489428, 270074, 858},
    TangConstants{TermSystem::senmyou, 8400, 3068055, 7070138, 822},   // 365.24464 days
};

// The Edo systems give decimal constants; they are kept here exactly, in units of 10^-12 day.
// The 天正冬至 of lunar year Y = baseYear + n is epoch + S(n), that year's length l(n):
//   S(n) = n * (L - d * (n - 1)), l(n) = L - 2 * d * n                    (貞享暦, 宝暦暦, 修正宝暦暦)
//   with q = n / 10, r = n mod 10: lo = 10q(L - 10(q - 1)d), hi = 10(q + 1)(L - 10qd),
//   S(n) = lo + (hi - lo) * r / 10, l(n) = L - 20qd                       (寛政暦: d fixed by decades)
// The epoch counts days as a Julian Day Number plus the fraction of that day from midnight, in
// the local time of the capital.
inline constexpr std::int64_t picoDaysPerDay = 1'000'000'000'000;

struct EdoConstants {
    TermSystem system;
    int baseYear;                 // Y0
    std::int64_t epochJdn;        // the epoch's day
    std::int64_t epochPart;       // and its fraction, in 10^-12 day
    std::int64_t yearLength;      // L, in 10^-12 day
    std::int64_t shrink;          // d (消長), in 10^-12 day a year
    bool byDecades;               // d held for ten years at a time
};
inline constexpr std::array edoConstants = {
    //          system                   Y0    epoch    fraction            L                    d
    EdoConstants{TermSystem::joukyou, 1684, 2336118, 690'000'000'000, 365'241'696'000'000, 1'000'000, false},
    EdoConstants{TermSystem::houreki, 1754, 2361685, 536'000'000'000, 365'241'556'000'000, 1'000'000, false},
    EdoConstants{TermSystem::shuuseiHoureki, 1754, 2361685, 681'000'000'000, 365'241'626'000'000, 1'000'000, false},
    EdoConstants{TermSystem::kansei, 1797, 2377391, 107'112'000'000, 365'242'347'071'000, -217'685, true},
};

// termSystems: the system that computed the terms of each lunisolar year, from New Year of the
// year on; each runs until the next begins. 五紀暦 was used beside 大衍暦 (858-861) and never
// alone: it is the alternative there, not a span of its own.
struct TermSystemSpan {
    int fromLunarYear;
    TermSystem system;
};
inline constexpr std::array termSystems = {
    TermSystemSpan{firstYear, TermSystem::gihou},
    TermSystemSpan{764, TermSystem::taien},
    TermSystemSpan{862, TermSystem::senmyou},
    TermSystemSpan{1685, TermSystem::joukyou},
    TermSystemSpan{1755, TermSystem::houreki},
    TermSystemSpan{1771, TermSystem::shuuseiHoureki},  // 明和8年
    TermSystemSpan{1798, TermSystem::kansei},
    TermSystemSpan{1844, TermSystem::tenpou},
};

constexpr TermSystem termSystemOf(int lunarYear) {
    std::size_t i = termSystems.size() - 1;
    while (i > 0 && termSystems[i].fromLunarYear > lunarYear) --i;
    return termSystems[i].system;
}

// The first year of 天保暦's true sun (定気); before it every system placed the terms by the mean sun.
inline constexpr int firstTrueSunYear = 1844;
// Where the terms of 天保暦 are reckoned: Kyoto, in its local apparent time.
inline constexpr double kyotoLongitudeDegrees = 135.77;

// The term systems name the same years as the calendar systems that reckoned the months, by the
// same names (one truth, two views): only where two systems were used side by side (大衍暦・五紀暦)
// does the calendar system name both, the terms' system being the first.
constexpr bool termSystemsFollowCalendarSystems() {
    for (int y = firstYear; y <= lastYear; ++y) {
        const std::string_view months = calendarSystemOf(y).name;
        const std::string_view terms = nameOf(termSystemOf(y));
        if (months != terms && !(months.starts_with(terms) && months.substr(terms.size()).starts_with("・"))) return false;
    }
    return true;
}
static_assert(termSystemsFollowCalendarSystems());

// --- Where the terms are uncertain ----------------------------------------------------------

// The changeovers: where another system than the year's own may have computed the terms. From
// the month given on (1 for the whole year), the terms of the year carry a note with the other
// system's day, and the days whose solar month, 十二直 or 没日 the other system gives otherwise say
// so. A new system's first list of terms runs from its 天正冬至, in the last months of the year
// before: there (nextListOnly) only the terms of that list are in doubt, and only the days from
// the first of them on.
struct TermChangeover {
    int lunarYear;
    int fromMonth;
    TermSystem alternative;
    bool nextListOnly = false;
    std::string_view provisional = {};  // a provisional calendar of the year, which may differ from both
};
inline constexpr std::array termChangeovers = {
    TermChangeover{763, 11, TermSystem::taien, true},  // 大衍暦's first list
    TermChangeover{764, 1, TermSystem::gihou},         // 大衍暦 from 764, in one account from 763
    TermChangeover{857, 11, TermSystem::goki, true},   // 五紀暦's first list
    TermChangeover{858, 1, TermSystem::goki},          // 大衍暦 and 五紀暦 used side by side
    TermChangeover{859, 1, TermSystem::goki},
    TermChangeover{860, 1, TermSystem::goki},
    TermChangeover{861, 1, TermSystem::goki},
    TermChangeover{862, 1, TermSystem::taien},                          // the first year of 宣明暦
    TermChangeover{1684, 11, TermSystem::joukyou},                      // 貞享元年 11-12月: 宣明暦 still printed them
    TermChangeover{1753, 1, TermSystem::houreki, false, "宝暦癸酉暦"},  // the provisional calendars
    TermChangeover{1754, 1, TermSystem::houreki, false, "宝暦甲戌暦"},
    TermChangeover{1770, 11, TermSystem::shuuseiHoureki, true},  // 修正宝暦暦's first list
    TermChangeover{1771, 1, TermSystem::houreki},                // the first year of 修正宝暦暦
    TermChangeover{1797, 11, TermSystem::kansei, true},          // 寛政暦's first list
    TermChangeover{1798, 1, TermSystem::shuuseiHoureki},         // the first year of 寛政暦
    TermChangeover{1843, 11, TermSystem::tenpou, true},          // 天保暦's first list
};

// Returns: the changeover of a lunisolar month, or nothing.
constexpr const TermChangeover* changeoverOf(int lunarYear, int month) {
    for (const TermChangeover& c : termChangeovers)
        if (c.lunarYear == lunarYear && month >= c.fromMonth) return &c;
    return nullptr;
}

// Every new system's first list begins in the year before its own, and that year says so.
constexpr bool everyFirstListIsInDoubt() {
    for (std::size_t i = 1; i < termSystems.size(); ++i) {
        bool inDoubt = false;
        for (const TermChangeover& c : termChangeovers)
            inDoubt |= c.lunarYear == termSystems[i].fromLunarYear - 1 && c.fromMonth <= 11 &&
                       (c.alternative == termSystems[i].system || termSystems[i].system == TermSystem::senmyou);
        if (!inDoubt) return false;
    }
    return true;
}
static_assert(everyFirstListIsInDoubt());

// The documented exceptions to the rule that each regular month holds the 中気 of its number and
// no leap month holds one: at each, the calendar of the time did otherwise than the computed
// terms. The note hangs on the 中気 named (by its lunar year's list and index). Where the issued
// calendar moved the term by hand, the day it gave is the term's day, and the note names the
// computed one.
enum class TermExceptionKind : std::uint8_t {
    movedMonthStart,  // a month's first day moved after the records (a disputed month)
    sakutanToji,      // the 冬至 moved to 11月1日, to make a 朔旦冬至
    movedEquinox,     // the leap month and the 秋分 moved
    leapError,        // an error of 修正宝暦暦 in placing the leap month
};
struct TermException {
    int listYear;             // the lunar year whose list of terms holds it
    int index;                // 0 = 冬至 .. 23
    TermExceptionKind kind;
    int issuedShift;  // the issued calendar's day minus the computed one; 0 where it kept the day
};
inline constexpr std::array termExceptions = {
    // 日本暦日原典 moved the first day of 2月 after 日本紀略 (a disputed month, data/disputed.h)
    TermException{820, 6, TermExceptionKind::movedMonthStart, 0},
    // 建仁2年: the 冬至 moved to make 11月1日 a 朔旦冬至
    TermException{1203, 0, TermExceptionKind::sakutanToji, 1},
    // 弘安4年: the leap month moved to 7月, and the 秋分 from 癸巳 to 甲午
    TermException{1281, 18, TermExceptionKind::movedEquinox, 1},
    // 修正宝暦暦's errors in placing the leap month (内田正男, 天文月報 66, 1973)
    TermException{1773, 8, TermExceptionKind::leapError, 0},
    TermException{1776, 2, TermExceptionKind::leapError, 0},
    TermException{1786, 22, TermExceptionKind::leapError, 0},
};

// Two terms of 天保暦 that the issued calendars put on another day than a modern solar theory
// (both within minutes of midnight); the issued day is the day of the term.
struct IssuedTermDay {
    int listYear;
    int index;
    CivilDate issued;
};
inline constexpr std::array issuedTermDays = {
    IssuedTermDay{1848, 3, {1848, 2, 5}},  // 立春: 1848-02-04 23:57 by modern theory
    IssuedTermDay{1852, 7, {1852, 4, 4}},  // 清明: 1852-04-05 00:09 by modern theory
};
// A term whose day hangs on which epoch its system was reckoned from: a provisional calendar
// reckoned it from another, and gave another day.
struct EpochDoubt {
    int listYear;
    int index;
    std::string_view provisional;  // the provisional calendar
    int provisionalShift;          // its day minus the day of the system's epoch
};
inline constexpr std::array epochDoubts = {
    // 小暑: 18 minutes after midnight by 貞享暦's epoch; 貞享乙丑暦's gives the day before
    EpochDoubt{1686, 13, "貞享乙丑暦", -1},
};

// A term of 天保暦 closer to midnight than this may fall on the other side of it in the issued
// calendar: its own solar theory lies about 7 minutes from a modern one.
inline constexpr int nearMidnightSeconds = 15 * 60;

// --- The notes that hang on the terms -------------------------------------------------------

// 十二直, from the day whose branch is the solar month's.
inline constexpr std::array<std::string_view, 12> junichokuNames = {
    "建", "除", "満", "平", "定", "執", "破", "危", "成", "納", "開", "閉",
};

// 廿八宿 (from 1685): number (JDN + 11) mod 28.
inline constexpr std::array<std::string_view, 28> shuku28Names = {
    "角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛", "女", "虚", "危", "室", "壁",
    "奎", "婁", "胃", "昴", "畢", "觜", "参", "井", "鬼", "柳", "星", "張", "翼", "軫",
};
inline constexpr int shuku28JdnOffset = 11;
inline constexpr int first28ShukuYear = 1685;

// 廿七宿 (801-1684): the same list without 牛, fixed by the lunar month and day.
inline constexpr std::array<std::string_view, 27> shuku27Names = {
    "角", "亢", "氐", "房", "心", "尾", "箕", "斗", "女", "虚", "危", "室", "壁", "奎",
    "婁", "胃", "昴", "畢", "觜", "参", "井", "鬼", "柳", "星", "張", "翼", "軫",
};
inline constexpr int first27ShukuYear = 801;
// The 宿 of the first day of months 1..12 (the leap month takes its month's); each next day the next.
inline constexpr std::array<std::string_view, 12> shuku27MonthStarts = {
    "室", "奎", "胃", "畢", "参", "鬼", "張", "角", "氐", "心", "斗", "虚",
};

// 没日: the days in which the mean sun crosses none of the 360 equal parts of the year.
inline constexpr int lastBotsunichiYear = 1684;
inline constexpr int partsOfYear = 360;

// --- 雑節 -------------------------------------------------------------------------------------

// The years whose calendars printed a 雑節 (lunisolar years, each span inclusive). 八十八夜 and
// 二百十日 were first printed in the 伊勢暦 of 1656 (明暦2年), left out at the 貞享 reform (the
// calendar of 1685) and printed again from 1686 (NAOJ, exhibition 046); 入梅 is printed from 1686
// (first in the 大経師暦 of 1678; 1685 is unknown); 半夏生 by the 頒暦 from 1685; 彼岸 from the
// 宣明暦 period, no first year known; 土用 and 社日 in the 具注暦 and the 頒暦 throughout.
struct PrintedYears {
    int from;
    int to;
};
inline constexpr std::array<PrintedYears, 2> hachijuhachiyaYears = {PrintedYears{1656, 1684}, PrintedYears{1686, lastYear}};
inline constexpr std::array<PrintedYears, 1> nyubaiYears = {PrintedYears{1686, lastYear}};
inline constexpr std::array<PrintedYears, 1> hangeshoYears = {PrintedYears{1685, lastYear}};
inline constexpr std::array<PrintedYears, 1> higanYears = {PrintedYears{862, lastYear}};
inline constexpr std::array<PrintedYears, 1> everyYear = {PrintedYears{firstYear, lastYear}};
inline constexpr std::array<PrintedYears, 1> setsubunYears = {PrintedYears{1685, lastYear}};
// 節分 by the 立春 it precedes: the 貞享二年暦 opens with 節分 on 貞享元年12月30日 (1685-02-03), the
// day before the 立春 of 1685's list (古事類苑 方技部).
inline constexpr int firstSetsubunList = 1685;

// 土用: from the day of the moment ℓ/20 before each 四立 (立春, 立夏, 立秋, 立冬) to the day before
// it (土王用事: the last fifth of each season of ℓ/4). Under 天保暦, from the day the true sun
// reaches 18° before the 四立.
inline constexpr int doyouFractionOfYear = 20;
inline constexpr int doyouDegreesBefore = 18;
// Before 1685 another reading puts a 土用 whose 四立 falls early in its day on the next day: as if
// 1468.5/8400 day were added, which no text found supports. It is named in the note.
inline constexpr int doyouOtherReadingNumerator = 2937;
inline constexpr int doyouOtherReadingDenominator = 16800;
inline constexpr int lastDoyouOtherReadingYear = 1684;

// 半夏生: the 七十二候 two 候 after 夏至, t(夏至) + 2ℓ/72; under 天保暦 the sun at 100°.
inline constexpr int hangeshoFractionOfYear = 36;
inline constexpr int hangeshoLongitude = 100;

// 彼岸: seven days; the 中日 the fourth, 明け the seventh. The first day (入り) by the calendars of
// each period, in days from the 分 (春分, 秋分): from 862 the third day counting the 分 as the
// first (koyomi8; NAOJ); from 1755 the 中日 on the day of equal day and night (the preface of the
// 宝暦五年暦, in 古事類苑 方技部); from 1844 the 分 the 中日 (NAOJ's table, 天文年鑑).
struct HiganRule {
    int fromLunarYear;
    int springEntry;  // 入り minus 春分
    int autumnEntry;  // 入り minus 秋分
};
inline constexpr std::array higanRules = {
    HiganRule{862, 2, 2},
    HiganRule{1755, -5, -1},
    HiganRule{1844, -3, -3},
};
inline constexpr int higanDays = 7;

// 入梅: the first 壬 day after 芒種; 芒種 itself counted from 1755 (the sources say the change was
// gradual and give no year).
inline constexpr int firstNyubaiCountingBoshu = 1755;
inline constexpr int mizunoeStem = 8;  // 壬

// 社日: the 戊 day nearest 春分 (春社) and 秋分 (秋社); of two equally near, the earlier, which NAOJ
// states for 1685-1872 (暦Wiki 社日) and 暦林問答集 (1414) does not.
inline constexpr int tsuchinoeStem = 4;  // 戊
inline constexpr int firstShanichiTieYear = 1685;

// The longitudes whose moments 天保暦's 雑節 need (data/tenpouterms.h), in the order of the list:
// 冬土用 (立春 − 18°), 春土用, 半夏生, 夏土用, 秋土用.
inline constexpr std::array<int, 5> tenpouZassetsuLongitudes = {
    315 - doyouDegreesBefore, 45 - doyouDegreesBefore, hangeshoLongitude, 135 - doyouDegreesBefore, 225 - doyouDegreesBefore};

// 六曜: (lunar month + day) mod 6, the leap month counted as its month.
inline constexpr std::array<std::string_view, 6> rokuyoNames = {"大安", "赤口", "先勝", "友引", "先負", "仏滅"};

static_assert(termLongitude(0) == 270 && termLongitude(3) == 315 && termLongitude(termAt330) == 330 && termLongitude(6) == 0);
static_assert(termSystemOf(698) == TermSystem::gihou && termSystemOf(1684) == TermSystem::senmyou &&
              termSystemOf(1771) == TermSystem::shuuseiHoureki && termSystemOf(1872) == TermSystem::tenpou);
static_assert(shuku27Names.size() + 1 == shuku28Names.size() && shuku28Names[8] == "牛" && shuku27Names[8] == "女");

}  // namespace nurukata::data
