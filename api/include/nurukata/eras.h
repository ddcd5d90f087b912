#pragma once
// The table of eras as nurukata-convert --eras writes it: every era from 大化 (645) to 令和 in
// its line, the main line and in 1331..1392 each court's, with its first and last days, the era
// years it ran, the calendar system on its first day and the note where the era lists differ.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nurukata/export.h"
#include "nurukata/record.h"

namespace nurukata {

// The line of eras: the main one, or in 1331..1392 one of the two courts.
enum class Court { main, north, south };

// An era's first or last day as documents of that day date it.
struct EraDay {
    int eraYear = 0;    // 1 = 元年
    int lunarYear = 0;  // the lunisolar year, named by the Western year of its New Year; from 1873 the Gregorian year
    int month = 0;      // 1..12; from 1873 the Gregorian month
    bool leap = false;  // in the leap month (閏)
    int day = 0;
    CivilDate gregorian;
    std::optional<CivilDate> julian;  // before 1582-10-15
};

struct Era {
    std::string name;          // "天正"; "文武天皇", a reign, for 697..701
    std::string reading;       // in katakana: "テンショウ"; empty for the reign
    std::string readingLatin;  // Hepburn, with macrons: "Tenshō"
    Court court = Court::main;
    EraDay first;
    std::optional<EraDay> last;  // nothing for the era in force now
    std::optional<int> years;    // the era years in which it was in force; nothing while it is
    std::string calendarSystem;  // 暦法 on its first day: "宣明暦"; empty before 697
    std::string note;            // where the lists differ, and why the table says what it does
};

// Every era, in the order of their first days; once for each start in its line (元弘 begins
// twice in the north's).
NURUKATA_API std::vector<Era> eras();

// The names of the columns of --eras, in its order: "era", "reading", "reading_latin", "court",
// "first_era_year", ..., "note" (its CSV header, its JSON keys).
NURUKATA_API std::span<const std::string_view> eraColumns() noexcept;

}  // namespace nurukata
