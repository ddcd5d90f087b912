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

void appendDate(std::string& text, data::CivilDate date) {
    appendNumber(text, date.year);
    text += "年";
    appendMonthAndDay(text, date);
}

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

std::string monthText(int month, bool leap) {
    std::string text = leap ? "閏" : "";
    appendNumber(text, month);
    return text + "月";
}

void appendMonthDay(std::string& text, int month, bool leap, int day) {
    if (leap) text += "閏";
    appendNumber(text, month);
    text += "月";
    appendNumber(text, day);
    text += "日";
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

void appendEraYear(std::string& text, std::string_view era, int year) {
    text += era;
    if (year == 1) {
        text += "元年";
        return;
    }
    appendNumber(text, year);
    text += "年";
}

namespace {

// Puts a piece of a date's text at `to`; returns the end. A literal piece's length is known where
// this is inlined, and it is copied by moves of that size.
char* put(char* to, std::string_view piece) {
    std::memcpy(to, piece.data(), piece.size());
    return to + piece.size();
}

// Puts the digits of n at `to`; returns the end. Preconditions: n >= 0.
char* putNumber(char* to, int n) {
    if (n < 10) {
        *to = static_cast<char>('0' + n);
        return to + 1;
    }
    if (n < 100) return put(to, {digitPairs.data() + 2 * n, 2});
    char digits[12];
    const char* first = writeDigits(digits + sizeof digits, static_cast<unsigned long>(n));
    return put(to, {first, static_cast<std::size_t>(digits + sizeof digits - first)});
}

}  // namespace

void appendEraDate(std::string& text, std::string_view era, int year, int month, bool leap, int day) {
    // Each append to a string is a call that checks its room: the date is put together in a buffer
    // first and appended at once, where its pieces fit.
    constexpr std::size_t longestEra = 32;
    if (era.size() > longestEra || year < 0 || month < 0 || day < 0) {
        appendEraYear(text, era, year);
        appendMonthDay(text, month, leap, day);
        return;
    }
    char buffer[longestEra + 15 + 3 * 10];  // the era; 元年 (or 年), 閏, 月 and 日; three numbers of ten digits at most
    char* to = put(buffer, era);
    to = year == 1 ? put(to, "元年") : put(putNumber(to, year), "年");
    if (leap) to = put(to, "閏");
    to = put(putNumber(to, month), "月");
    to = put(putNumber(to, day), "日");
    text.append(buffer, static_cast<std::size_t>(to - buffer));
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
