#include "model/texts.h"

#include <cstring>

#include "data/tables.h"

namespace nurukata::model {

std::string numberText(long n) {
    std::string text;
    appendNumber(text, n);
    return text;
}

namespace {

void appendMonthAndDay(std::string& text, data::CivilDate date) {
    appendNumber(text, date.month);
    text += "月";
    appendNumber(text, date.day);
    text += "日";
}

}  // namespace

void appendDate(std::string& text, data::CivilDate date) {
    appendNumber(text, date.year);
    text += "年";
    appendMonthAndDay(text, date);
}

namespace {

void appendNamedDate(std::string& text, std::string_view calendar, data::CivilDate date) {
    text += calendar;
    text += ' ';
    appendDate(text, date);
}

}  // namespace

std::string dateText(data::CivilDate date) {
    std::string text;
    appendDate(text, date);
    return text;
}

std::string yearSpanText(int first, int last) {
    std::string text;
    appendNumber(text, first);
    if (last != first) {
        text += "–";
        appendNumber(text, last);
    }
    return text + "年";
}

std::string westernDateText(long days) {
    const data::CivilDate gregorian = data::civilFromDays(days);
    std::string text;
    appendNamedDate(text, gregorianName, gregorian);
    if (days >= data::gregorianReformDay) return text;
    const data::CivilDate julian = data::julianFromDays(days);
    text += "（";
    text += julianName;
    text += ' ';
    if (julian.year != gregorian.year) {
        appendNumber(text, julian.year);
        text += "年";
    }
    appendMonthAndDay(text, julian);
    return text + "）";
}

std::string westernDateText(long days, EuropeanCalendar reckoning) {
    const bool julian = reckoning != EuropeanCalendar::gregorian && days < data::gregorianReformDay;
    std::string text;
    appendNamedDate(text, julian ? julianName : gregorianName, julian ? data::julianFromDays(days) : data::civilFromDays(days));
    return text;
}

std::string namedDateText(data::CivilDate date, bool julian) {
    std::string text;
    appendNamedDate(text, julian ? julianName : gregorianName, date);
    return text;
}

std::string monthText(int month, bool leap) {
    std::string text = leap ? "閏" : "";
    appendNumber(text, month);
    return text + "月";
}

namespace {

// The texts of a date are put together in a buffer and appended at once: each append to a string
// is a call that checks its room, and a date has several short pieces.

// Puts a piece of a date's text at `to`; returns the end. A literal piece's length is known where
// this is inlined, and it is copied by moves of that size.
char* put(char* to, std::string_view piece) {
    std::memcpy(to, piece.data(), piece.size());
    return to + piece.size();
}

// The digits of n, a minus sign before them for a negative n, as appendNumber writes them.
constexpr std::size_t numberRoom = 11;
char* putNumber(char* to, int n) {
    if (n >= 0 && n < 10) {
        *to = static_cast<char>('0' + n);
        return to + 1;
    }
    if (n >= 10 && n < 100) return put(to, {digitPairs.data() + 2 * n, 2});
    if (n < 0) *to++ = '-';
    char digits[numberRoom];
    const char* first = writeDigits(digits + sizeof digits, n < 0 ? 0 - static_cast<unsigned long>(n) : static_cast<unsigned long>(n));
    return put(to, {first, static_cast<std::size_t>(digits + sizeof digits - first)});
}

// "7年", "元年": the year in an era, after the era's name.
constexpr std::size_t yearOfEraRoom = numberRoom + 6;
char* putYearOfEra(char* to, int year) { return year == 1 ? put(to, "元年") : put(putNumber(to, year), "年"); }

// "3月3日", "閏4月30日".
constexpr std::size_t monthDayRoom = 3 + numberRoom + 3 + numberRoom + 3;
char* putMonthDay(char* to, int month, bool leap, int day) {
    if (leap) to = put(to, "閏");
    to = put(putNumber(to, month), "月");
    return put(putNumber(to, day), "日");
}

void appendPut(std::string& text, const char* buffer, const char* end) { text.append(buffer, static_cast<std::size_t>(end - buffer)); }

}  // namespace

void appendMonthDay(std::string& text, int month, bool leap, int day) {
    char buffer[monthDayRoom];
    appendPut(text, buffer, putMonthDay(buffer, month, leap, day));
}

void appendEraYear(std::string& text, std::string_view era, int year) {
    text += era;
    char buffer[yearOfEraRoom];
    appendPut(text, buffer, putYearOfEra(buffer, year));
}

void appendEraDate(std::string& text, std::string_view era, int year, int month, bool leap, int day) {
    constexpr std::size_t longestEra = 32;  // in bytes, more than any era's or reign's name
    if (era.size() > longestEra) {
        appendEraYear(text, era, year);
        appendMonthDay(text, month, leap, day);
        return;
    }
    char buffer[longestEra + yearOfEraRoom + monthDayRoom];
    appendPut(text, buffer, putMonthDay(putYearOfEra(put(buffer, era), year), month, leap, day));
}

std::string monthDayText(int month, bool leap, int day) {
    std::string text;
    appendMonthDay(text, month, leap, day);
    return text;
}

std::string cycleText(int n) {
    return n < 1 || n > data::cycleLength ? std::string() : std::string(data::builtinTables.etomei[static_cast<std::size_t>(n)]);
}

std::string branchText(int n) {
    // The stem is the first of the name's two characters, of three bytes each.
    return n < 1 || n > 12 ? std::string() : cycleText(n).substr(3);
}

std::string_view weekdayText(int weekday) {
    constexpr std::string_view names[] = {"日", "月", "火", "水", "木", "金", "土"};
    if (weekday < 0 || weekday > 6) return {};
    return names[weekday];
}

std::string eraYearText(std::string_view era, int year) {
    std::string text;
    appendEraYear(text, era, year);
    return text;
}

std::string_view courtName(Court court) { return court == Court::southern ? "南朝" : "北朝"; }
std::string_view courtMark(Court court) { return court == Court::southern ? "（南朝）" : "（北朝）"; }

std::string_view yearCycleText(const DayInfo& d) {
    return data::builtinTables.etomei[static_cast<std::size_t>(data::nenEto(isAfterLunisolarCalendar(d.days) ? d.gregorian.year : d.year))];
}

std::string_view calendarSystemText(const DayInfo& day) {
    if (isAfterLunisolarCalendar(day.days)) return data::gregorianSystem;
    return data::calendarSystemOf(day.year).name;
}

}  // namespace nurukata::model
