#pragma once
// What a user types to find a date, read into the year and day to show, or into a message that
// says what is wrong. The accepted forms:
//   1582                          a Gregorian year: the lunisolar year that begins in it
//   1582-07-01  1582/7/1  1582年7月1日        a Gregorian date (proleptic before 1582)
//   J1582-06-21  ユリウス暦1582年6月21日    a Julian date ("G" or "グレゴリオ暦" marks a Gregorian one)
//   天正10年6月2日  天正十年六月二日  元弘三年五月晦日  天正元年閏正月朔日   a Japanese date
//   天正10年  天正十年六月        a year or a month (its first day)
//   天正  天正(ﾃﾝｼｮｳ)             an era: its first year
// Numbers may be Arabic, full-width or kanji (十, 廿, 卅); 元年 is year 1, 正月 month 1,
// 朔日 the first day and 晦日 the last; an era's reading in parentheses may follow its name.

#include <optional>
#include <string>
#include <string_view>

#include "model/convert.h"

namespace nurukata::model {

struct Found {
    int year;                    // the lunisolar year to show
    std::optional<DayInfo> day;  // the day asked for, when it was a day
    std::string description;     // the conversion, to tell the user, the remark included
    std::string remark;          // what the user is told about the date as written, or empty
};

struct QueryResult {
    std::optional<Found> found;  // set when the input was understood
    std::string error;           // otherwise what is wrong with it
};

QueryResult findDate(std::string_view input);

}  // namespace nurukata::model
