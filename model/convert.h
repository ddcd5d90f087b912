#pragma once
// Dates of the old Japanese calendar and of the Western calendars, each to the other, read from
// the same tables and walks as the window. A lunisolar year belongs to the era that the tables
// give it as a whole (one era per year), so a day late in the year, after New Year of the next
// Gregorian year, still has its year's era and year number.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/rules.h"
#include "data/tables.h"

namespace nurukata::model {

enum class Court {
    main,      // the main line; in 1331..1392 the northern court (北朝)
    southern,  // the southern court (南朝), 1331..1392
};

// An era as the tables give it, with the years it covers within 698..1872.
struct Era {
    Court court;
    int slot;
    std::string_view name;      // as stored, with its reading: "天正(ﾃﾝｼｮｳ)"
    std::string_view bareName;  // without it: "天正"
    int first;                  // Gregorian year of its first lunisolar year
    int last;                   // and of its last one (元中 runs on to 1392, 明治 ends with 1872)
    int years() const { return last - first + 1; }
};

// Every named era of both courts, in table order. 朱鳥, which only fills 698..700 so that the
// lengths count from 698, is not among them: those years have no era here.
const std::vector<Era>& allEras();
// The eras of either court with this bare name (建武 is both courts').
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
};

// The day that lies `days` days after 1970-01-01, or nothing outside New Year 698 .. the last
// day of 1872 (28 January 1873).
std::optional<DayInfo> dayOf(long days);
// Day `day` of the month in `column` of a lunisolar year, or nothing when there is no such day.
std::optional<DayInfo> dayAt(int year, int column, int day);

// A date as an old record gives it.
struct JapaneseDate {
    Era era;
    int yearInEra;  // 1 = 元年
    int month;      // 1..12
    bool leap;
    int day;        // 1..30; lastDay for 晦日, the month's last day
};
inline constexpr int lastDay = -1;

// The day of a Japanese date, or a message that says what is wrong with it.
std::variant<DayInfo, std::string> fromJapanese(const JapaneseDate& date);

// Which Western calendar Europe used during a lunisolar year: the Julian calendar up to
// 4 October 1582, the Gregorian from 15 October 1582; the year of 1582 has both.
enum class EuropeanCalendar { julian, gregorian, changes };
EuropeanCalendar europeanCalendarOf(int year);

// --- texts ----------------------------------------------------------------------------------

// The era and year within it of a lunisolar year: "天正10年", "万延元年"; in 1331..1392 both courts',
// "正慶2年（北朝）・元弘3年（南朝）"; for 698..700, which have none, "元号なし".
std::string japaneseYearText(int year);
// "1582年7月1日"
std::string dateText(data::CivilDate date);
// The full conversion of a day: "天正10年（壬午）6月2日（戊子）= グレゴリオ暦 1582年7月1日（木）=
// ユリウス暦 1582年6月21日（JDN 2299054）".
std::string describe(const DayInfo& day);
// A lunisolar year's first and last day: "天正10年（壬午）: グレゴリオ暦 1582年2月3日 – 1583年1月22日"
// (and the Julian dates too for a year that begins before the Gregorian reform).
std::string describeYear(int year);
// An era's span: "天正(ﾃﾝｼｮｳ): 1573–1591年（19年）"; for 建武 both courts'.
std::string describeEra(std::string_view bareName);

}  // namespace nurukata::model
