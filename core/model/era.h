#pragma once
// The era in force on a day (改元日 to 改元日), as documents of that day dated it, for either court
// line, and what follows from it: a day's document date, the changes of era within a year, and
// the span of years in which an era may be written. The year table, by contrast, names a whole
// lunisolar year by the era proclaimed in it (model/reigns.h): the two differ on the days of a
// year before its change of era.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/calendar.h"
#include "data/erastarts.h"
#include "model/court.h"
#include "model/day.h"

namespace nurukata::model {

// An era in force, and the era year of a day in it.
struct EraInForce {
    const data::EraStart* start;  // the start in force: the last of the line on or before the day
    int year;                     // the era year, 1 = 元年; from 1873 明治 counts Gregorian years
    std::string_view name() const { return start->name; }
    friend bool operator==(const EraInForce&, const EraInForce&) = default;
};

// The era in force on a day in a court line, or nothing outside 698-02-19 .. 9999-12-31.
// The era year counts from the lunisolar year of the era's first start, so 万延元年 begins at
// New Year 1860 and 安政7年 runs until 3月17日 of the same year.
std::optional<EraInForce> eraInForce(long days, Court court);

// The days that a start of data::eraStarts begins in a court's line (a start of the main line is
// in both), to the day before the next start of that line.
struct Stretch {
    long lastDay;  // the day before the next start; the last day that dates are read for after the last start
    int lastYear;  // its era year
};
Stretch stretchOf(std::size_t at, Court court);

// True when the two courts' eras differ on a day (in 1331 .. 明徳3年閏10月4日, 1392, nearly always).
bool courtsDiffer(long days);

// A day as a document of that day dates it: by the era in force and the lunisolar month and day;
// from 1 January 1873 (明治6年) by the Gregorian month and day.
struct DocumentDate {
    EraInForce era;
    int month;  // 1..12
    bool leap;  // in the leap month
    int day;    // 1..30
};
std::optional<DocumentDate> documentDate(long days, Court court);
// The same for a day whose lunisolar date the caller has already found (a DayInfo holds it).
// Preconditions: `date` is the lunisolar date of `days`, or after the lunisolar years its
// Gregorian one (DayInfo::lunisolar() gives either).
DocumentDate documentDate(long days, Court court, const Day& date);

// One line's date of a day, as documentText writes each: "正慶2年5月22日".
std::string documentDateText(const DocumentDate& date);
// "安政7年3月3日", "元年" for year 1, "閏" before a leap month; while the courts' eras differ both,
// "正慶2年5月22日（北朝）・元弘3年5月22日（南朝）". Empty outside the range.
std::string documentText(long days);
// Appends documentText(days) to `text`, for a day whose lunisolar date is known: the converter
// writes one on every line. Returns: the main line's date, found on the way, which the converter's
// record also gives in its parts. Preconditions: `date` is the lunisolar date of `days`.
DocumentDate appendDocumentText(std::string& text, long days, const Day& date);
// The era and year only, as documentText gives them: "安政7年", "正慶2年（北朝）・元弘3年（南朝）".
std::string documentYearText(long days);
void appendDocumentYear(std::string& text, long days);

// A Gregorian year after 1872 as the year table names a year, by the era proclaimed in it, else
// the era in force: "明治6年", "大正元年" for 1912; empty outside 1873..9999. The text lasts as
// long as the program.
const std::string& gregorianYearText(int year);

// A change of era within a lunisolar year: the start, and which courts it was for.
struct EraChange {
    const data::EraStart* start;
    long days;          // the first day of the new era
    bool north, south;  // in the split period, which courts changed that day (both for 建武)
    bool split() const { return north != south; }
};
// The changes of era whose first day falls in a lunisolar year, or after 1872 in a Gregorian
// year, in order.
std::vector<EraChange> eraChangesIn(int lunarYear);

// The years in which an era may be written: from its first start's lunisolar year (its 元年, as
// the year table names the whole year) to the year of its last day in force in either line.
struct EraSpan {
    std::string_view name;     // "天正"
    std::string_view reading;  // "テンショウ"
    int firstLunarYear;        // the lunisolar year of 元年; from 大正 its Gregorian year
    long firstDay;             // its first day in force (in either line)
    long lastDay;              // its last day in force (in either line)
    int lastYear;              // the era year of lastDay: 安政 7, 明治 45; 令和 as far as 9999
    // Preconditions: 1 <= eraYear <= lastYear (model::lunarYearOfEraYear checks it). From 1873 the
    // year is a Gregorian one.
    int lunarYearOf(int eraYear) const { return firstLunarYear + eraYear - 1; }
    // True for the eras of 645..686, which ended before the calendar's first day.
    bool beforeCalendar() const { return lastDay < data::firstDay; }
};
// Every era (and the reign of 文武天皇), once each, in the order of their first starts, 大化 to 令和.
const std::vector<EraSpan>& eraSpans();
// The span of an era by its bare name, or nothing.
const EraSpan* eraSpanNamed(std::string_view name);
// The span of the era that a start begins. Preconditions: the start names an era (or the reign).
const EraSpan& eraSpanOf(const data::EraStart& start);

}  // namespace nurukata::model
