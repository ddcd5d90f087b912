#pragma once
// The calendar system (暦法) by which the months of each lunisolar year were reckoned, and the end
// of the lunisolar calendar. From the Japanese Wikipedia articles on each system and the National
// Astronomical Observatory of Japan's calendar wiki.

#include <array>
#include <string_view>

#include "rules.h"

namespace nurukata::data {

struct CalendarSystem {
    std::string_view name;     // 宣明暦
    std::string_view reading;  // センミョウレキ
    int fromLunarYear;         // in use from New Year of this lunisolar year
    CivilDate newYear;         // that New Year, as the source gives it
};

// calendarSystems: in order; each runs until the next begins.
inline constexpr std::array calendarSystems = {
    // 元嘉暦と併用の後、697年（一説に696年・698年）から単独で用いる
    CalendarSystem{"儀鳳暦", "ギホウレキ", 697, {697, 1, 31}},
    // 一説に763年から
    CalendarSystem{"大衍暦", "タイエンレキ", 764, {764, 2, 11}},
    // 五紀暦は大衍暦と併用され、単独では用いられていない（一説に857年から）
    CalendarSystem{"大衍暦・五紀暦", "タイエンレキ・ゴキレキ", 858, {858, 1, 23}},
    CalendarSystem{"宣明暦", "センミョウレキ", 862, {862, 2, 7}},
    CalendarSystem{"貞享暦", "ジョウキョウレキ", 1685, {1685, 2, 4}},
    CalendarSystem{"宝暦暦", "ホウリャクレキ", 1755, {1755, 2, 11}},
    // 明和8年から: 宝暦暦の定数を改めたもの（暦Wiki 宝暦暦）
    CalendarSystem{"修正宝暦暦", "シュウセイホウリャクレキ", 1771, {1771, 2, 15}},
    CalendarSystem{"寛政暦", "カンセイレキ", 1798, {1798, 2, 16}},
    CalendarSystem{"天保暦", "テンポウレキ", 1844, {1844, 2, 18}},
};

// The lunisolar calendar ends with 明治5年12月2日 (31 December 1872). The next day was
// 明治6年1月1日 of the Gregorian calendar; the rest of the lunar year 1872, 明治5年12月3日 to 30日,
// was never used.
inline constexpr long lastLunisolarDay = daysFromCivil(1872, 12, 31);
inline constexpr long firstGregorianDay = lastLunisolarDay + 1;
inline constexpr std::string_view gregorianSystem = "グレゴリオ暦";
// The Gregorian calendar, Japan's from 1873, runs on without end: dates are read as far as years
// of four digits reach.
inline constexpr int lastGregorianYear = 9999;
inline constexpr long lastGregorianDay = daysFromCivil(lastGregorianYear, 12, 31);

// Returns: the system of a lunisolar year (from 697 on).
constexpr const CalendarSystem& calendarSystemOf(int lunarYear) {
    std::size_t i = calendarSystems.size() - 1;
    while (i > 0 && calendarSystems[i].fromLunarYear > lunarYear) --i;
    return calendarSystems[i];
}

static_assert(calendarSystemOf(1582).name == "宣明暦" && calendarSystemOf(1684).name == "宣明暦");
static_assert(calendarSystemOf(1685).name == "貞享暦" && calendarSystemOf(1872).name == "天保暦");
static_assert(calendarSystemOf(698).name == "儀鳳暦" && calendarSystemOf(763).name == "儀鳳暦");
static_assert(calendarSystemOf(1770).name == "宝暦暦" && calendarSystemOf(1771).name == "修正宝暦暦" &&
              calendarSystemOf(1798).name == "寛政暦");

}  // namespace nurukata::data
