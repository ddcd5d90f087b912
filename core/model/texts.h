#pragma once
// The pieces that every text of a date is made of: numbers, Western dates, lunisolar months and
// days, cycle names, weekdays, an era and a year in it, and the court a text names. Each is
// written here and nowhere else; nothing here looks a date up.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/calendarsystems.h"
#include "data/rules.h"
#include "model/court.h"
#include "model/day.h"

namespace nurukata::model {

// "00" .. "99": the two digits of each number below 100, for writeDigits.
inline constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// Writes the decimal digits of n, with zeros before them up to `width` digits in all, into the
// characters before `end`; returns where they begin. The one writer of a number's digits: the
// converter writes several numbers on every line, so the digits go two at a time from a table,
// for half the divisions and none of the remainders' arithmetic.
// Preconditions: the buffer has room for them.
constexpr char* writeDigits(char* end, unsigned long n, int width = 1) {
    char* first = end;
    for (; n >= 100; n /= 100) {
        const std::size_t pair = 2 * (n % 100);
        *--first = digitPairs[pair + 1];
        *--first = digitPairs[pair];
    }
    if (n >= 10) {
        *--first = digitPairs[2 * n + 1];
        *--first = digitPairs[2 * n];
    } else {
        *--first = static_cast<char>('0' + n);
    }
    while (end - first < width) *--first = '0';
    return first;
}

constexpr bool writesDigits(unsigned long n, int width, std::string_view digits) {
    char buffer[20]{};
    const char* first = writeDigits(buffer + sizeof buffer, n, width);
    return std::string_view(first, static_cast<std::size_t>(buffer + sizeof buffer - first)) == digits;
}
static_assert(writesDigits(0, 1, "0") && writesDigits(7, 2, "07") && writesDigits(10, 2, "10") && writesDigits(100, 1, "100"));
static_assert(writesDigits(697, 4, "0697") && writesDigits(1872, 4, "1872") && writesDigits(2299160, 1, "2299160"));

// Appends the decimal digits of n (a minus sign before them for a negative n), with zeros before
// them up to `width` digits in all, a character at a time: most numbers have one or two digits,
// too few for a block copy, with its call and its branches on the length, to pay. Preconditions:
// width <= 20.
inline void appendNumber(std::string& text, long n, int width = 1) {
    char digits[20];
    char* const end = digits + sizeof digits;
    if (n < 0) text += '-';
    for (const char* c = writeDigits(end, n < 0 ? 0 - static_cast<unsigned long>(n) : static_cast<unsigned long>(n), width); c != end; ++c)
        text += *c;
}

// "1582"
std::string numberText(long n);

// "1582年7月1日": a date's figures alone, for a text that names its calendar (westernDateText).
std::string dateText(data::CivilDate date);
void appendDate(std::string& text, data::CivilDate date);
// "1573–1591年", or for a span of one year "1864年".
std::string yearSpanText(int first, int last);

// The Western calendars as every text names them.
inline constexpr std::string_view gregorianName = data::gregorianSystem;  // "グレゴリオ暦"
inline constexpr std::string_view julianName = "ユリウス暦";
// A day's Western date, its calendar named: "グレゴリオ暦 1860年4月7日". Before 15 October 1582
// Europe reckoned by the Julian calendar, and a reader of its documents counts in it, so the
// Julian date follows, with its year where that differs:
// "グレゴリオ暦 1338年10月18日（ユリウス暦 10月10日）", "グレゴリオ暦 1101年1月2日（ユリウス暦 1100年12月26日）".
std::string westernDateText(long days);
// A day's Western date as a page in a reckoning gives it, its calendar named: the Gregorian date
// ("グレゴリオ暦 1338年10月18日"), or Europe's at the time ("ユリウス暦 1338年10月10日"; from
// 15 October 1582 "グレゴリオ暦 1582年10月15日").
std::string westernDateText(long days, EuropeanCalendar reckoning);
// A Western date as written, its calendar named as westernDateText names it: "ユリウス暦 1582年6月21日".
std::string namedDateText(data::CivilDate date, bool julian);
// A lunisolar month and day as documents write them: "6月", "閏4月"; "6月2日".
std::string monthText(int month, bool leap);
void appendMonthDay(std::string& text, int month, bool leap, int day);
std::string monthDayText(int month, bool leap, int day);
// The cycle name (干支) of number 1 .. 60: "甲子" for 1; empty for any other number.
std::string cycleText(int n);
// The branch (支) of number 1 .. 12, as cycle names 1 .. 12 end: "子" for 1; empty for any other.
std::string branchText(int n);
// "日" .. "土" for 0 .. 6, else empty.
std::string_view weekdayText(int weekday);
// "安政7年" or "万延元年": an era and a year in it, as documents write them.
void appendEraYear(std::string& text, std::string_view era, int year);
std::string eraYearText(std::string_view era, int year);
// "安政7年3月3日": appendEraYear's text, then appendMonthDay's, in one append.
void appendEraDate(std::string& text, std::string_view era, int year, int month, bool leap, int day);

// The court a date or a year is of: "北朝", "南朝"; and as a text marks it, "（北朝）", "（南朝）".
std::string_view courtName(Court court);
std::string_view courtMark(Court court);
// Appends both courts' text of one day or year, each appended by its writer, as every text that
// names both gives them: "正慶2年5月22日（北朝）・元弘3年5月22日（南朝）".
template <class North, class South>
void appendBothCourts(std::string& text, North&& appendNorth, South&& appendSouth) {
    appendNorth(text);
    text += courtMark(Court::main);
    text += "・";
    appendSouth(text);
    text += courtMark(Court::southern);
}

// The cycle name of the year a day is dated in: the lunisolar year's, or from 1873 the
// Gregorian year's (癸酉 for 明治6年).
std::string_view yearCycleText(const DayInfo& day);
// The calendar system by which a day was reckoned: "宣明暦"; from 1873 "グレゴリオ暦".
std::string_view calendarSystemText(const DayInfo& day);

}  // namespace nurukata::model
