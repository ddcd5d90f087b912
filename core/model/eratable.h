#pragma once
// The table of era starts as data, for other programs (nurukata-convert --eras, the library): a
// row for each start of an era in its line (data/erastarts.h), 大化 to 令和, with what follows
// from it: the last day before the next start of the line, the era years it ran, the calendar
// system on its first day and the reading in Latin letters. The years without an era (654..686,
// 686..697) are no row; the note of such a start goes to the era it ends.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/erastarts.h"
#include "data/rules.h"

namespace nurukata::model {

// The first or the last day of an era, as documents of that day date it.
struct EraDay {
    int eraYear;                            // 1 = 元年
    int lunarYear;                          // named by its New Year, as EraStart's; from 1873 the Gregorian year
    int month;                              // 1..12; from 1873 the Gregorian month
    bool leap;                              // in the leap month
    int day;                                // 1..30; from 1873 1..31
    data::CivilDate gregorian;              // proleptic
    std::optional<data::CivilDate> julian;  // before 15 October 1582
    long days;                              // from 1970-01-01
};

struct EraRow {
    const data::EraStart* start;      // the era's name, reading, line and note
    std::string latin;                // the reading in Latin letters (model/hepburn.h): "Tenshō"; empty for 文武天皇
    EraDay first;
    std::optional<EraDay> last;       // nothing for the era in force now
    std::string_view calendarSystem;  // on its first day; empty before 697, where data/calendarsystems.h begins
    // The start's note; then that of the start without an era that ends it, or for the main line's
    // last era before 1331, which the north kept longer, its last day in the south.
    std::string note;

    // The era years in which it was in force, or nothing while it is.
    std::optional<int> years() const { return last ? std::optional<int>(last->eraYear - first.eraYear + 1) : std::nullopt; }
};

// Every row, in the order of data::eraStarts. The table lasts as long as the program.
const std::vector<EraRow>& eraTable();

// The columns of the table as nurukata-convert --eras writes them, in order; the JSON keys are the
// same names.
inline constexpr std::array<std::string_view, 21> eraColumns = {
    "era",          "reading",       "reading_latin",  "court",          "first_era_year", "first_lunar_year", "first_month",
    "first_leap",   "first_day",     "first_gregorian", "first_julian",  "last_era_year",  "last_lunar_year",  "last_month",
    "last_leap",    "last_day",      "last_gregorian", "last_julian",    "years",          "calendar_system",  "note",
};

// "main", "north" or "south", as the court column names a line.
std::string_view lineName(data::EraLine line);

// A row as text, one field for each of eraColumns: numbers in digits, dates as YYYY-MM-DD, a leap
// month as 1 or 0, and empty where the row has nothing.
std::array<std::string, eraColumns.size()> eraFields(const EraRow& row);

// A row as a sentence: "大化（タイカ、Taika）: 大化元年6月19日（グレゴリオ暦 645年7月20日（ユリウス暦 7月17日））から
// 大化6年2月14日（…）まで（全6年）。…"; the court after the name in 1331..1392, the calendar system
// after the years.
std::string eraRowText(const EraRow& row);

}  // namespace nurukata::model
