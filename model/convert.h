#pragma once
// Dates of the old Japanese calendar and of the Western calendars, each to the other, read from
// the year records. A day is named the way a document of that day dates it: by the era in force
// (model/era.h). The year table's name for the whole lunisolar year (one era per year) is given
// beside it where the two differ.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/rules.h"
#include "data/tables.h"
#include "model/era.h"
#include "model/yearmodel.h"

namespace nurukata::model {

// An era as the year table gives it, with the years it covers within 698..1872.
struct Era {
    Court court;
    int slot;
    std::string_view name;      // as stored, with its reading: "天正(ﾃﾝｼｮｳ)"
    std::string_view bareName;  // without it: "天正"
    int first;                  // Gregorian year of its first lunisolar year
    int last;                   // and of its last one (元中 runs on to 1392, 明治 ends with 1872)
    int years() const { return last - first + 1; }
};

// Every named era of the year table, both courts, in table order. 朱鳥, which only fills 698..700
// so that the lengths count from 698, is not among them.
const std::vector<Era>& allEras();
// The year table's eras with this bare name (建武 is both courts').
std::vector<Era> erasNamed(std::string_view bareName);

// One day, with all that the calendars say of it.
struct DayInfo {
    int year;                // the lunisolar year, named by the Gregorian year of its New Year
    int column;              // its month's place in the year, 1..13, the leap month counted
    int month;               // 1..12
    bool leap;               // in the leap month (閏)
    int day;                 // 1..30
    int monthLength;         // 29 or 30
    int cycle;               // the day's cycle number, 1..60
    long days;               // days from 1970-01-01
    data::CivilDate gregorian;
    data::CivilDate julian;
    int weekday;             // 0 = Sunday
    long jdn;                // Julian Day Number
    // The day as the year tables name it (model::lunisolarDateOf).
    Day lunisolar() const { return {year, column, month, leap, day, monthLength, cycle, gregorian}; }
};

// The day that lies `days` days after 1970-01-01, or nothing outside New Year 698 .. the last
// day of the lunar year 1872 (28 January 1873).
std::optional<DayInfo> dayOf(long days);
// Day `day` of the month in `column` of a lunisolar year, or nothing when there is no such day.
std::optional<DayInfo> dayAt(int year, int column, int day);

// A date as an old record gives it: an era (or 文武天皇) by its bare name, a year in it, a month
// and a day. From 明治6年 the months and days are Gregorian.
struct JapaneseDate {
    std::string_view era;
    int yearInEra;  // 1 = 元年
    int month;      // 1..12
    bool leap;
    int day;        // 1..30; lastDay for 晦日, the month's last day
};
inline constexpr int lastDay = -1;

// A Japanese date found: its day, and what the reader should be told about the era written,
// such as "当日は安政7年3月3日（入力は万延元年3月3日）", or empty.
struct JapaneseDay {
    DayInfo day;
    std::string remark;
};

// The day of a Japanese date, or a message that says what is wrong with it. An era may be written
// in every lunisolar year in which it was in force on some day, and in its first year as a whole
// (the year table's name for it): 安政7年4月1日, after the change to 万延, and 万延元年3月3日, before
// it, are both found.
std::variant<JapaneseDay, std::string> fromJapanese(const JapaneseDate& date);
// The same for an era already found (the reader finds it by its name or its reading), without
// looking its name up again. Preconditions: date.era is era.name.
std::variant<JapaneseDay, std::string> fromJapanese(const EraSpan& era, const JapaneseDate& date);
// The lunisolar year that a year of an era names, by the rule fromJapanese accepts it by; or the
// message that says the era never had that year ("安政は7年（1860年4月7日）まで"), or that the
// year lies before the calendar (文武天皇元年).
std::variant<int, std::string> lunarYearOfEraYear(std::string_view era, int yearInEra);
// The same for an era already found.
std::variant<int, std::string> lunarYearOfEraYear(const EraSpan& era, int yearInEra);

// Which Western calendar Europe used during a lunisolar year: the Julian calendar up to
// 4 October 1582, the Gregorian from 15 October 1582; the year of 1582 has both. Before 698 the
// answer is the Julian calendar, after 1872 the Gregorian.
enum class EuropeanCalendar { julian, gregorian, changes };
EuropeanCalendar europeanCalendarOf(int year);

// --- texts ----------------------------------------------------------------------------------

// The year table's era and year of a lunisolar year, as the chronology names it: "天正10年",
// "万延元年"; in 1331..1392 both courts', "正慶2年（北朝）・元弘3年（南朝）", where they differ (not
// in 建武元年 and 2年); for 698..700 "元号なし";
// empty outside 698..1872.
const std::string& japaneseYearText(int year);
// For a date before New Year 698 or after 28 January 1873.
std::string outOfRangeMessage();
// "1582年7月1日"
std::string dateText(data::CivilDate date);
// A lunisolar month and day as documents write them: "6月", "閏4月"; "6月2日".
std::string monthText(int month, bool leap);
std::string monthDayText(int month, bool leap, int day);
// The cycle name (干支) of number 1 .. 60: "甲子" for 1; empty for any other number.
std::string cycleText(int n);
// "日" .. "土" for 0 .. 6, else empty.
std::string_view weekdayText(int weekday);
// The cycle name of the year a day is dated in: the lunisolar year's, or from 1873 the
// Gregorian year's (癸酉 for 明治6年).
std::string_view yearCycleText(const DayInfo& day);
// The calendar system by which a day was reckoned: "宣明暦"; from 1873 "グレゴリオ暦".
std::string_view calendarSystemText(const DayInfo& day);
// What a day's conversion adds to its dates, in this order: the changes of era in its year (with
// the year table's name where it differs from the era in force), the end of the lunisolar
// calendar, a disputed month, a mended record.
std::vector<std::string> dayNotes(const DayInfo& day);
// Appends the same notes to `text`, each after a "。" unless it opens the text.
void appendDayNotes(std::string& text, const DayInfo& day);
// The full conversion of a day: "安政7年（庚申）3月3日（丁卯）= グレゴリオ暦 1860年3月24日（土）=
// ユリウス暦 1860年3月12日（JDN 2400494）、天保暦。この年は3月18日に万延と改元（年表では万延元年）".
// Empty for a day outside the calendar.
std::string describe(const DayInfo& day);
// A change of era as the calendar's note lists it, with the Western date the page shows:
// "3月18日（1860年4月8日）万延に改元", "9月8日（1868年10月23日）明治に改元し…", "…（北朝）".
std::string eraChangeLine(const EraChange& change, data::CivilDate western);
// For the lunar year 1872, what its unused days were: "明治5年12月3日から30日（1873年1月1日から28日）
// は使われなかった（改暦によりこの日から太陽暦、明治6年1月1日）"; nothing for every other year.
std::optional<std::string> unusedDaysLine(int lunarYear);
// A lunisolar year's first and last day, its calendar system and its changes of era:
// "天正10年（壬午）: グレゴリオ暦 1582年2月3日 – 1583年1月22日 / ユリウス暦 …、宣明暦"; empty
// outside 698..1872.
std::string describeYear(int year);
// An era's days in force and the years the year table gives it.
std::string describeEra(std::string_view bareName);

}  // namespace nurukata::model
