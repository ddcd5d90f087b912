#pragma once
// A Japanese date to its day: an era (or 文武天皇) by its bare name, a year in it, a month and a
// day, found in the years the walk lays out; or the message that says why there is no such day.

#include <string>
#include <string_view>
#include <variant>

#include "model/day.h"
#include "model/era.h"
#include "model/messages.h"

namespace nurukata::model {

// A date as an old record gives it: an era (or 文武天皇) by its bare name, a year in it, a month
// and a day. From 明治6年 the months and days are Gregorian.
struct JapaneseDate {
    std::string_view era;
    int yearInEra;  // 1 = 元年
    int month;      // 1..12
    bool leap;
    int day;        // 1..30; lastDayOfMonth for 晦日, the month's last day
};
inline constexpr int lastDayOfMonth = -1;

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
std::variant<JapaneseDay, Message> fromJapanese(const JapaneseDate& date);
// The same for an era already found (the reader finds it by its name or its reading), without
// looking its name up again. Preconditions: date.era is era.name.
std::variant<JapaneseDay, Message> fromJapanese(const EraSpan& era, const JapaneseDate& date);
// True when an era written with a day (in its lunisolar year) was in force on it in either court's
// line, or is 明治 in 1868, which its edict made 明治元年 as a whole; else the reader remarks on it.
bool eraWrittenRightly(std::string_view era, const DayInfo& day, int lunarYear);
// The lunisolar year that a year of an era names, by the rule fromJapanese accepts it by (from
// 明治6年 a Gregorian year); or the message that says the era never had that year ("安政は7年
// （1860年4月7日）まで"), or that the year, or the whole era (大化), lies before the calendar
// (文武天皇元年).
std::variant<int, Message> lunarYearOfEraYear(std::string_view era, int yearInEra);
// The same for an era already found.
std::variant<int, Message> lunarYearOfEraYear(const EraSpan& era, int yearInEra);

}  // namespace nurukata::model
