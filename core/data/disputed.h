#pragma once
// Where published month tables disagree with the built-in one, and where the built-in records
// were mended. Compared month by month over all 14,532 months of 698..1872 against 内田正男
// 『日本暦日原典』 (the standard reference), the month table of the National Astronomical
// Observatory's calendar database as published in open data (manakai data-locale), and the month
// table of the when_exe library.
//
// At each disputed month the other tables make the month before one day longer or shorter, and
// the month after begins on the same day in all of them: the disputed month's days fall one day
// later (or earlier) there, and the 30th day of the month before (or of the disputed month)
// exists in one reckoning only.

#include <array>
#include <optional>
#include <string_view>

#include "rules.h"

namespace nurukata::data {

struct DisputedMonth {
    int lunarYear;
    int month;
    bool leap;
    CivilDate ours;             // its first day in the built-in table
    CivilDate other;            // its first day in the other tables
    std::string_view oursIn;    // which references give ours
    std::string_view otherIn;   // and which the other
    std::string_view why;       // a word on the cause, or empty
};

// Why the standard reference differs at seven months: it follows the records of the time.
inline constexpr std::string_view recordedCorrection = "原典は計算上の朔日を記録に合わせて改める";

// disputedMonths: in order.
inline constexpr std::array disputedMonths = {
    //            year  m  leap   ours            other           ours in             other in
    DisputedMonth{698, 10, false, {698, 11, 11}, {698, 11, 12}, "日本暦日原典", "国立天文台の暦データに基づく表など", ""},
    DisputedMonth{743, 10, false, {743, 10, 26}, {743, 10, 27}, "国立天文台の暦データに基づく表など", "日本暦日原典", ""},
    DisputedMonth{790, 3, false, {790, 3, 24}, {790, 3, 25}, "古い表の一部", "日本暦日原典など", recordedCorrection},
    DisputedMonth{791, 5, false, {791, 6, 10}, {791, 6, 11}, "古い表の一部", "日本暦日原典など", recordedCorrection},
    DisputedMonth{794, 5, false, {794, 6, 6}, {794, 6, 7}, "when_exe", "国立天文台の暦データに基づく表", ""},
    DisputedMonth{807, 10, false, {807, 11, 7}, {807, 11, 8}, "古い表の一部", "日本暦日原典など", recordedCorrection},
    DisputedMonth{810, 11, false, {810, 12, 4}, {810, 12, 5}, "古い表の一部", "日本暦日原典など", recordedCorrection},
    DisputedMonth{818, 5, false, {818, 6, 11}, {818, 6, 12}, "古い表の一部", "日本暦日原典など", recordedCorrection},
    DisputedMonth{820, 2, false, {820, 3, 23}, {820, 3, 22}, "when_exe", "国立天文台の暦データに基づく表", ""},
    DisputedMonth{823, 10, false, {823, 11, 10}, {823, 11, 11}, "古い表の一部", "日本暦日原典など", recordedCorrection},
    DisputedMonth{828, 9, false, {828, 10, 16}, {828, 10, 17}, "古い表の一部", "日本暦日原典など", recordedCorrection},
};

// A month whose built-in record was mended, and what the older listing gave for it: a first day
// one day earlier (its month before one day shorter), or no such month at all.
struct MendedMonth {
    int lunarYear;
    int month;
    bool leap;
    std::string_view olderListing;        // the older listing's record
    std::optional<CivilDate> olderFirst;  // the month's first day there; nothing where it lacks the month
};

// mendedMonths: the three records mended in the year table (see nendata.h).
inline constexpr std::array mendedMonths = {
    //          year  m  leap   older listing       its first day
    MendedMonth{849, 2, false, "古い表（52dcc1）", CivilDate{849, 3, 2}},
    MendedMonth{1106, 2, false, "古い表（52d08d）", CivilDate{1106, 3, 14}},
    MendedMonth{1235, 6, true, "古い表（55501c）", std::nullopt},
};

static_assert(disputedMonths.size() == 11 && mendedMonths.size() == 3);

}  // namespace nurukata::data
