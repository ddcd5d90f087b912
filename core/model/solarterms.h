#pragma once
// The 24 solar terms (二十四節気) of every lunisolar year 698..1872, each with its moment, the
// system that computed it, and what is uncertain about it. Before 1844 by the mean sun (平気),
// exactly (model/meanterms.h); from 1844 by 天保暦's true sun (定気), by a modern theory
// (model/truesun.h) whose moments data/tenpouterms.h keeps. Every list's days are laid out at
// compile time: nothing is computed at start-up, and a day's term is a few lookups.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/solarterms.h"
#include "model/meanterms.h"

namespace nurukata::model {

// What the other system of a changeover year gives.
struct OtherReckoning {
    data::TermSystem system;
    long days;
    std::string_view provisional = {};  // a provisional calendar of the year, which may differ from both
};

struct SolarTerm {
    int listYear;                // the lunar year whose list of 24 holds it (its 冬至 in the year before)
    int index;                   // 0 = 冬至 .. 23 = 大雪
    long days;                   // the day it falls on: the computed day, or the issued day where that differs
    TermMoment moment;           // the computed moment, from midnight in the time of the capital
                                 // (天保暦: Kyoto's local apparent time, in seconds)
    data::TermSystem system;
    std::optional<OtherReckoning> changeover;  // in a changeover year, the other system's day
    bool nearMidnight = false;   // 天保暦: within 15 minutes of midnight
    bool issued = false;         // the issued calendars give another day than the computed one: two of
                                 // 天保暦's, and the terms moved by hand (data::TermException)
    const data::TermException* exception = nullptr;  // a documented exception
    const data::EpochDoubt* epochDoubt = nullptr;    // a day that hangs on the system's epoch
    bool chuki() const { return data::isChuki(index); }
};

// The days of the terms of the list of a lunar year (698..1872) by the year's own system, as
// termDay gives them, index 0..29 (24 and on: the next list's, into which a year of 13 months
// runs): a row of a table laid out at compile time.
using YearTermDays = std::array<std::int32_t, data::termsInYear + 6>;
const YearTermDays& termDaysOf(int lunarYear);
// Returns: the index in a year's row of the last term on or before a day of that year.
int lastTermOnOrBefore(const YearTermDays& terms, long days);

// Returns: the day of a term of a list as a system computes it: for 天保暦 the issued day where
// the issued calendars differ from the theory. Preconditions: the list year is in
// 698..1873 (1844..1873 for 天保暦), index in 0..29 (24 and on continue into the next list).
long termDay(data::TermSystem system, int listYear, int index);
// The same term's moment (for 天保暦, computed: not moved to the issued day).
TermMoment termMoment(data::TermSystem system, int listYear, int index);

// The terms that fall on the days of a lunisolar year (698..1872), as the calendar of that year
// printed them: by its own system, from its New Year to its last day (23 to 26 of them).
std::vector<SolarTerm> termsWithin(int lunarYear);
// The 24 terms of the list of a lunar year, from its 天正冬至 (in the year before) to 大雪, by
// the system of that year.
std::vector<SolarTerm> solarTermsOf(int listYear);
// The term that falls on a day, or nothing (or outside 698-02-19 .. 1872-12-31).
std::optional<SolarTerm> solarTermOn(long days);
// The days from `first` to before `end` on which a term falls, as solarTermOn finds them, in
// order: from the tables of the lunar years they are in, without looking at every day.
std::vector<long> termDaysBetween(long first, long end);

// Returns: how many days the winter solstice (天正冬至) of a list (698..1872) came after the
// sun's as a modern theory places it (negative: before it). 0 from 1844, when 天保暦 placed it
// by the true sun. Computed for a list when first asked, once.
double solsticeLagDays(int listYear);

// --- texts ----------------------------------------------------------------------------------

// "同じ日", "前日", "翌日", "3日前", "2日後": a day as seen from another.
std::string relativeDayText(long days, long from);
// The term's name as the calendars of its day wrote it: "立春"; at 330° and 345° by period
// (啓蟄 and 雨水 under 儀鳳暦, 雨水 and 驚蟄 to 1684, 雨水 and 啓蟄 from 1685).
std::string_view termName(const SolarTerm& term);
// "立春（正月節）", "雨水（正月中）".
std::string termTitle(const SolarTerm& term);
// The notes of what is uncertain about a term, each a short phrase, in this order: the
// changeover, the documented exception, the issued day, the nearness to midnight, the epoch.
std::vector<std::string> termDoubts(const SolarTerm& term);
// Whether the term's day is in doubt (the list marks it): every doubt but a changeover whose
// other system gives the same day.
bool termDayInDoubt(const SolarTerm& term);
// What is uncertain about a list of terms (those of termsWithin a year), as lines under it: a
// changeover once for all its terms, "改暦期で暦法が定かでない: 大衍暦では処暑、小寒が前日、ほかは同じ日"
// (with the first term in doubt where the doubt begins within the year: "改暦期で暦法が定かでない（冬至
// から）: …"); then each term's other doubts after its name and day, "立春（1月1日）: 頒暦の日付による
// （計算上は前日の23時57分）".
std::vector<std::string> termListDoubts(const std::vector<SolarTerm>& terms);
// The term as a day's note gives it: its title, then what is uncertain about it:
// "立春（正月節）（頒暦の日付による（計算上は前日の23時57分））".
std::string termNote(const SolarTerm& term);
// Where a list's winter solstice lay half a day or more from the sun's: "宣明暦の冬至は、天文学上の
// 冬至より約1.5日遅い（現代の理論による）"; nothing elsewhere (under the Edo systems it stays within).
std::optional<std::string> solsticeLagNote(int listYear);

}  // namespace nurukata::model
