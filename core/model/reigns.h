#pragma once
// The year table: who reigned and which era named a year, for either court, from the reign
// tables; the eras it names, with the years each covers; and its name for a whole lunisolar year.
// The table names a year by the era proclaimed in it (one era per year), where documents date a
// day by the era in force (model/era.h).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/reign.h"
#include "data/tables.h"
#include "model/court.h"

namespace nurukata::model {

// An entry of a reign or era table as it covers one year.
struct TableEntry {
    std::string_view name;
    int slot;
    int year;  // the year within the entry, 1 = its first (元年)
};

// The main-line era of a year (in 1331..1392 the northern court's); outside 698..1872 a TableEntry
// with an empty name and slot 0.
TableEntry tableEraOf(int year, const data::Tables& t = data::builtinTables);
// The main-line emperor of a year; outside 698..1872 as tableEraOf.
TableEntry emperorOf(int year, const data::Tables& t = data::builtinTables);
// The southern court's era and emperor: only for the years 1331..1392, else nothing.
std::optional<TableEntry> southernTableEraOf(int year, const data::Tables& t = data::builtinTables);
std::optional<TableEntry> southernEmperorOf(int year, const data::Tables& t = data::builtinTables);

// An era as the year table gives it, with the years it covers within 698..1872.
struct Era {
    Court court;
    int slot;
    std::string_view name;      // as stored, with its reading: "天正(ﾃﾝｼｮｳ)"
    std::string_view bareName;  // without it: "天正"
    int first;                  // Gregorian year of its first lunisolar year
    int last;                   // and of its last one (元中 runs on to 1392, 明治 ends with 1872)
    int years() const { return last - first + 1; }
};

// Every named era of the year table, both courts, in table order. 朱鳥, which only fills 698..700
// so that the lengths count from 698, is not among them.
const std::vector<Era>& allEras();
// The year table's eras with this bare name (建武 is both courts').
std::vector<Era> erasNamed(std::string_view bareName);

// The year table's era and year of a lunisolar year, as the chronology names it: "天正10年",
// "万延元年"; in 1331..1392 both courts', "正慶2年（北朝）・元弘3年（南朝）", where they differ (not
// in 建武元年 and 2年); for 698..700, which no era names, the reign's year, "文武天皇3年"; empty
// outside 698..1872.
const std::string& japaneseYearText(int year);

}  // namespace nurukata::model
