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
//   てんしょう10年6月2日  ﾃﾝｼｮｳ十年  Tenshō 10.6.2   an era by its reading, in kana or Latin letters
//   天正十年壬午六月二日  安政七年三月三日丁卯   with the year's or the day's cycle name, which must be right
//   安政七年三月丁卯                 the day by its cycle name alone
//   文久三亥年  天正壬午  寛永甲子歳   the year by its branch, or by its cycle name alone; 歳 for 年
//   天正十年水無月二日  臘月  孟春    a month by its name (data/monthnames.h)
//   天正十年三月望  既望  下旬  吉日  the 15th, the 16th; a part of the month, or a day not given
//   天文十三 九 廿三                 an endorsement: bare numbers apart by spaces, 、 or ・
//   天正10年6月2日（1582年6月21日）  1582年6月21日（天正10年6月2日）  天正10年(1582)6月2日
//                                 a Western date or year beside it, which must be the day's
//   嘉永6年10月10日生  天正十年六月二日亥の刻   what registers write after a date, and the hour
//   天正十年立春  1582年冬至  元禄十三年節分   a solar term, or 節分, 八十八夜, 二百十日, of the year
//                                 (a Western year's: the one that falls in it), as the day notes give them
//   天正十年六月  天正十年        a year or a month (its first day)
//   天正  天正(ﾃﾝｼｮｳ)             an era: its first year
//   昭和20年8月15日  1945-08-15  皇紀二千六百年   after 1872, Gregorian days and years to 9999
// around any of them brackets (「」『』（）…), a closing 。 or 、, a trailing 付 and spaces of any width.
// Given the date read before (model/scan.h reads running text so), also the dates relative to it:
//   同年 同月 同日 翌年 翌月 翌日 前年 去年   alone or with a month and day after them (同月十三日)
//   十一月九日  十三日  朔日           a month and day, or a day alone, where the caller allows one,
//                                    moving forward: a day before the date before is in the next
//                                    month, a month and day before it in the next year
// Numbers are Arabic, full-width or kanji (model/numerals.h); 元年 is year 1, 正月 month 1, 朔日
// the first day, 晦日 the last and 元日 the first day of month 1. The input is cleaned first
// (model/input.h); bytes that are not UTF-8 are refused, never read as something else. The parts
// are read by model/dateparts.h; this file composes them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "data/kijun.h"
#include "model/court.h"
#include "model/day.h"
#include "model/era.h"
#include "model/dateparts.h"
#include "model/messages.h"

namespace nurukata::model {

// A day that was asked for, and what the reader should be told about the date as written
// ("当日は安政7年3月3日（入力は万延元年3月3日）", "括弧内はユリウス暦"), or an empty remark.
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

// --- the grammar: a date read at a cursor ---------------------------------------------------

// The calendar a date is written in: the date's other calendar is the other one, and a date
// given relative to it is written in it too.
enum class WrittenIn : std::uint8_t { japanese, gregorian, julian };

// What a date names: a whole year, a whole month (opened on its first day), or a day.
enum class Span : std::uint8_t { year, month, day };

// The date read before, from which a relative date is taken: days and the reckoning it was
// written in, never its text.
struct DateBefore {
    Span span;
    WrittenIn writtenIn;
    Court court;               // a Japanese date of 1331..1392: the court whose era it names
    long days;                 // a day: itself; a month: its first day; a year: its first day
                               // (a Western year: 1 January)
    int lunarYear;             // a Japanese date's lunisolar year; from 1873 its Gregorian year
    const EraSpan* era;        // a Japanese year: the era written (万延元年), else null
    std::uint64_t line;        // where it was found, for the note of a date taken from it
};

// What the reader knows of the text around the cursor.
struct Context {
    const DateBefore* before = nullptr;  // the date read before; null where none is known
    bool monthDay = false;     // a month and day, or a day, written alone may stand here: the caller
                               // judges where (running text: where a line or a sentence begins)
    bool runningText = false;  // the text goes on after the date: a bracketed number that is no
                               // year of the calendar is a footnote's, not the date's equivalent
};

// What stands at a cursor: a date (or one refused, the message its reading), where it ends and
// what it is written in; or no date.
struct Reading {
    bool found = false;          // a date begins at the cursor; all below is for one that does
    std::size_t end = 0;         // the cursor past it: its equivalent, court and words after it included
    DateRead read;               // the date that decides (in a pair, the Japanese one), or its message
    Span span = Span::day;
    WrittenIn writtenIn = WrittenIn::japanese;  // the date outside the brackets: a Western one in the
                                                // calendar it proved to be in beside a Japanese one
    Court court = Court::main;   // the court line of a Japanese date's era
    bool relative = false;       // taken from the date before
    bool beside = false;         // it carries its other calendar's date in brackets
    Span besideSpan = Span::day;         // ... which names a day or a year
    std::optional<Message> wrongBeside;  // ... which is not its date
    // Where and why reading stopped first, for a caller that needs the text read to its end.
    std::optional<parts::Stop> stop;
    bool refused = false;  // a part was refused as it was read (a numeral that is no number): the
                           // message stands whatever follows

    bool isError() const { return std::holds_alternative<Message>(read) || wrongBeside.has_value(); }
};

// The one reader of dates: the date that begins at `at` in a cleaned text (model/input.h), given
// its context. The search field reads the whole text with it, running text every place where a
// date may begin (model/scan.h).
Reading readAt(std::u32string_view text, std::size_t at, const Context& context);

// True when a date may begin with `c`, and with `c` and `next`: the characters that begin a
// Western date or its calendar's name, an era's name or reading, a relative word, or a month or
// day written alone. Cheap tests, for a caller that asks them of every character of a text.
bool mayBeginDate(char32_t c);
bool mayBeginDate(char32_t c, char32_t next);
// The same first test as a table, a bit for each character of the Basic Multilingual Plane, which
// holds all of them: one lookup for a caller that walks a long text.
class DateStarts {
public:
    static const DateStarts& table();
    bool contains(char32_t c) const { return c < 0x10000 && (bits_[c >> 6] >> (c & 63) & 1) != 0; }
    // Where no date was read before, only a date written in full may begin: not a relative word,
    // nor a month or a day alone.
    bool beginsInFull(char32_t c) const { return c < 0x10000 && (inFull_[c >> 6] >> (c & 63) & 1) != 0; }
    // mayBeginDate(c, next), for a character that contains() holds; the pairs of kana, nearly all of
    // which begin some era's reading by their first, from a table of their own.
    bool contains(char32_t c, char32_t next) const {
        if (isKana(c) && isKana(next)) return (kanaPairs_[kanaPair(c, next) >> 6] >> (kanaPair(c, next) & 63) & 1) != 0;
        return mayBeginDate(c, next);
    }

private:
    static constexpr char32_t firstKana = 0x3041, lastKana = 0x30FF;
    static constexpr std::size_t kanaCount = lastKana - firstKana + 1;
    static constexpr bool isKana(char32_t c) { return c >= firstKana && c <= lastKana; }
    static constexpr std::size_t kanaPair(char32_t c, char32_t next) { return (c - firstKana) * kanaCount + (next - firstKana); }
    DateStarts();
    std::array<std::uint64_t, 0x10000 / 64> bits_{};
    std::array<std::uint64_t, 0x10000 / 64> inFull_{};
    std::array<std::uint64_t, (kanaCount * kanaCount + 63) / 64> kanaPairs_{};
};

// --- a whole input ----------------------------------------------------------------------------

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
// What the window shows for a date read.
QueryResult foundOf(DateRead read);

}  // namespace nurukata::model
