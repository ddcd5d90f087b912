#pragma once
// What a user types or copies from a document to find a date, read into the day or the year to
// show, or into a message that says what is wrong. The accepted forms:
//   1582                          a Gregorian year: the lunisolar year that begins in it
//   1582-07-01  1582/7/1  1582.7.1  1582年7月1日   a Gregorian date (proleptic before 1582)
//   J1582-06-21  ユリウス暦1582年6月21日    a Julian date ("G" or "グレゴリオ暦" marks a Gregorian one)
//   1582年7月1日（木）              with its weekday, which must be the day's
//   天正10年6月2日  天正十年六月二日  元弘三年五月晦日  天正元年閏正月朔日  天正十年元日   a Japanese date
//   天正拾年六月弐日                  in 大字, the numerals of formal documents
//   慶應四年正月三日  寶暦五年       an era in older characters (data/eravariants.h)
//   てんしょう10年6月2日  ﾃﾝｼｮｳ十年   an era by its reading (model/eranames.h)
//   天正十年壬午六月二日  安政七年三月三日丁卯   with the year's or the day's cycle name, which must be right
//   安政七年三月丁卯                 the day by its cycle name alone
//   天正10年  天正十年六月        a year or a month (its first day)
//   天正  天正(ﾃﾝｼｮｳ)             an era: its first year
// around any of them brackets (「」『』（）…), a closing 。 or 、, a trailing 付 and spaces of any width.
// Numbers are Arabic, full-width or kanji (model/numerals.h); 元年 is year 1, 正月 month 1, 朔日
// the first day, 晦日 the last and 元日 the first day of month 1. The input is cleaned first
// (model/input.h); bytes that are not UTF-8 are refused, never read as something else.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "data/kijun.h"
#include "model/day.h"
#include "model/era.h"
#include "model/messages.h"

namespace nurukata::model {

// A day that was asked for, and what the reader should be told about the era written in it
// ("当日は安政7年3月3日（入力は万延元年3月3日）"), or an empty remark.
struct DayRead {
    DayInfo day;
    std::string remark;
};

// A year that was asked for, to show from its first day.
struct YearRead {
    enum class Asked {
        westernYear,  // 1582: the lunisolar year that begins in it
        eraYear,      // 天正十年
        era,          // 天正: its first year
    };
    Asked asked;
    int year;             // the lunisolar year to show, 698..1872; after it a Gregorian year, 1874..9999
    const EraSpan* era;   // the era written, for eraYear and era
    std::string remark;   // what the user is told about the year as written, or empty
};

using DateRead = std::variant<DayRead, YearRead, Message>;

// The reading alone, without the conversion texts: what the converter needs for each line.
DateRead readDate(std::string_view input);

// What the window shows for an input: the year and the day to open, and the conversion to tell.
struct Found {
    int year;                    // the lunisolar year to show; after 1872 a Gregorian year, which has no page
    std::optional<DayInfo> day;  // the day asked for, when it was a day
    std::string description;     // the conversion, to tell the user, the remark included
    std::string remark;          // what the user is told about the date as written, or empty
    bool hasPage() const { return year <= data::lastYear; }
};

using QueryResult = std::variant<Found, Message>;

QueryResult findDate(std::string_view input);

}  // namespace nurukata::model
