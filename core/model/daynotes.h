#pragma once
// The notes of a day (暦注) that hang on the solar terms and the lunar date, by the rules of the
// calendar that printed the day: its solar month, 十二直, 没日, 宿, the solar term that falls on
// it, the 雑節 counted from 立春, and 六曜 (which the calendars of the time did not print).
// 滅日 is left out: the two implementations found disagree on most of its days.
//
// dayNotesOf is cheap (no allocation; the terms' days are tables laid out at compile time): the
// window asks it for every day of a year, the converter for every line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/day.h"
#include "model/solarterms.h"

namespace nurukata::model {

enum class Zassetsu : std::uint8_t { none, setsubun, hachijuhachiya, nihyakutoka };

// In a changeover (data::termChangeovers), what the other system gives a day where it differs.
struct OtherDayNotes {
    data::TermSystem system;
    int setsuMonth;
    int junichoku;
    bool botsunichi;
};

// Each member is initialised, so that a DayNotes is made without clearing the room of its term.
struct DayNotes {
    int lunarYear = 0;               // the day's lunisolar year
    int setsuMonth = 1;              // the solar month (節月): 1 = 寅 (from 立春) .. 11 = 子, 12 = 丑
    int junichoku = 0;               // 十二直: 0 = 建 .. 11 = 閉
    bool botsunichi = false;         // 没日 (698..1684)
    int shuku = -1;                  // the 宿: an index of data::shuku27Names (801..1684) or of
                                     // data::shuku28Names (1685..1872); -1 before 801
    bool shuku28 = false;            // which of the two lists
    std::optional<SolarTerm> term;   // the solar term that falls on the day
    Zassetsu zassetsu = Zassetsu::none;  // 節分 (from 1685), 八十八夜 and 二百十日 (from 1338)
    int rokuyo = 0;                  // 六曜: 0 = 大安 .. 5 = 仏滅
    // In a changeover, the other system's solar month, 十二直 and 没日 of the day, where one of
    // them differs (没日 compared only where both systems reckon it).
    std::optional<OtherDayNotes> other;
};

// The notes of a day, or nothing outside the lunisolar calendar (698-02-19 .. 1872-12-31; the
// last days of the lunar year 1872 were never used, so no calendar gave them notes).
std::optional<DayNotes> dayNotesOf(long days);
// The same for a day already looked up, whose lunisolar date is not looked up again.
std::optional<DayNotes> dayNotesOf(const DayInfo& day);

// When a 雑節 falls: its day counted from 立春 (立春 itself the first; 0 for the day before it,
// 節分), and the lunar year from which the issued calendars printed it.
struct ZassetsuRule {
    Zassetsu zassetsu;
    int dayFromRisshun;
    int firstYear;
};
const ZassetsuRule& zassetsuRule(Zassetsu z);  // Preconditions: z != Zassetsu::none
// The 雑節 of that name ("節分"), or Zassetsu::none.
Zassetsu zassetsuNamed(std::string_view name);
// The days from `first` to before `end` on which a 雑節 falls, as dayNotesOf gives them, in order.
std::vector<long> zassetsuDaysBetween(Zassetsu z, long first, long end);

// --- texts ----------------------------------------------------------------------------------

// The solar month with the 節 that opens it, so that it is not taken for a lunar month's name
// (卯月 is the 4th): "寅（立春から）", "卯（驚蟄から）" (the 節 named as the calendars of the year
// named it).
std::string_view setsuMonthText(int setsuMonth, int lunarYear);
std::string_view junichokuText(int junichoku);  // "建"
std::string_view shukuText(const DayNotes& notes);  // "室", empty for none
std::string_view zassetsuText(Zassetsu z);      // "節分", empty for none
std::string_view rokuyoText(int rokuyo);        // "先勝"
// That 六曜 is a later custom applied backwards, for wherever it is shown.
std::string_view rokuyoRemark();
// Where a 雑節 counted from 立春 counts from a 立春 that another system than its year's computed
// (the 立春 shown, in the last months of the year before a changeover), that system and how far
// the year's own 立春 would move it: "修正宝暦暦の立春から数える（寛政暦の立春からでは翌日）".
std::optional<std::string> zassetsuDoubt(const DayNotes& notes);
// All notes of a day, one line each, in the calendar's order: "立春（正月節）" with what is
// uncertain about it, "節月 寅（立春から）", "十二直 建", "没日", "廿八宿 角", "節分", "六曜 先勝（…）";
// in a changeover, what the other system gives: "十二直 建、五紀暦では除".
std::vector<std::string> dayNoteLines(const DayNotes& notes);

}  // namespace nurukata::model
