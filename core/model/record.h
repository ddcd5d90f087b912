#pragma once
// One date as a row of a table: what the command-line converter writes for each input and what
// the calendar's export writes for each day. Every field is text, ready to be written out. The
// fields that name a fixed text (the status, a cycle name, a weekday, a calendar system, the
// chronology's name of a year, an era, the small numbers of a date, the day's notes) are views
// of the program's tables and constants, which last as long as the program: the converter fills
// a record for every line, and copying those names into strings of their own would be work done
// again on every line for texts that never change.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/query.h"

namespace nurukata::model {

// The columns, in the order they are written; the JSON keys are the same names. Each group is
// added after the ones before, so that a reader of those finds them where they were: after the
// first twelve the document date in parts, for a spreadsheet to sort and filter by, then the
// day's notes (暦注) as the calendar of the day printed them.
inline constexpr std::array<std::string_view, 25> recordColumns = {
    "input",      "status",      "japanese",  "year_name", "cycle_year",      "cycle_day",
    "gregorian",  "julian",      "jdn",       "weekday",   "calendar_system", "note",
    "era",        "era_year",    "lunar_year", "month",    "leap",            "day",
    "solar_term", "setsu_month", "junichoku", "shuku",     "botsunichi",      "zassetsu", "rokuyo",
};

struct DateRecord {
    std::string input;                 // what was given, as given
    std::string_view status;           // "day", "year" (a year or an era alone: its first day) or "error"
    std::string japanese;              // the day as a document of that day dates it: "安政7年3月3日"
    std::string_view year_name;        // the year as the chronology names it: "万延元年"; 明治6年 in 1873
    std::string_view cycle_year;       // the year's cycle name: "庚申"
    std::string_view cycle_day;        // the day's cycle name: "丁卯"
    std::string gregorian;             // YYYY-MM-DD, proleptic
    std::string julian;                // YYYY-MM-DD
    std::string jdn;                   // Julian Day Number
    std::string_view weekday;          // 日 .. 土
    std::string_view calendar_system;  // 宣明暦 ...
    // The message of an error; else the day's notes (the year's changes of era, the end of the
    // lunisolar calendar, a disputed or mended month, the solar term with what is uncertain about
    // it), then the remark on the era written, or empty.
    std::string note;
    // The day's date as a document of that day gives it (japanese), in parts; in 1331..1392 the
    // main line's, the north's. Empty for a year, whose first day the other fields describe, and
    // for an error.
    std::string_view era;         // "安政"; "文武天皇" before 大宝
    std::string_view era_year;    // "7"; 元年 is "1"
    std::string_view lunar_year;  // the Western year in which the era year began: "1860"; "1873" for 明治6年
    std::string_view month;       // "3"; from 1873 the Gregorian month
    std::string_view leap;        // "1" in a leap month, else "0"
    std::string_view day;         // "3"
    // The day's notes, each empty where the day has none; all empty for a year, an error and the
    // days from 1873, which no lunisolar calendar printed.
    std::string_view solar_term;   // the term that falls on the day: "立春"
    std::string_view setsu_month;  // the solar month (節月), from one 節 to the next: "寅（立春から）"
    std::string_view junichoku;    // 十二直: "建"
    std::string_view shuku;        // 廿七宿 (801..1684) or 廿八宿 (1685..1872): "室"
    std::string_view botsunichi;   // "1" on a 没日 (698..1684), else "0"
    std::string zassetsu;          // the 雑節 of the day, in the years the calendars printed them, one
                                   // separator between two: "春土用14日目・八十八夜"
    std::string_view rokuyo;       // 六曜, which the calendars of the time did not print: "先勝"

    void clear();  // every field empty, each string keeping its capacity

    // The fields in the order of recordColumns.
    std::array<std::string_view, recordColumns.size()> fields() const {
        return {input, status, japanese, year_name, cycle_year, cycle_day, gregorian, julian, jdn,
                weekday, calendar_system, note, era, era_year, lunar_year, month, leap, day,
                solar_term, setsu_month, junichoku, shuku, botsunichi, zassetsu, rokuyo};
    }
};

// The record of one input as a user would type it into the search field.
DateRecord convertRecord(std::string_view input);
// The same, written over `record`, whose strings keep their capacity: the converter fills one
// record for every line, without allocating for each.
void convertRecord(std::string_view input, DateRecord& record);
// The record of `input` as the reader read it (`read`), written over `record`: for a date found in
// running text, which the reader was given otherwise than as written (a relative date in full).
void recordOfReading(std::string_view input, const DateRead& read, DateRecord& record);
// A record for every day of a lunisolar year (698..1872), in order; the input column holds the
// day's Gregorian date. Nothing for a year outside the range.
std::vector<DateRecord> yearRecords(int year);

}  // namespace nurukata::model
