#pragma once
// The notes of a day (暦注) that hang on the solar terms and the lunar date, by the rules of the
// calendar that printed the day: its solar month, 十二直, 没日, 宿, the solar term that falls on
// it, its 雑節 (model/zassetsu.h), and 六曜 (which the calendars of the time did not print).
// 滅日 is left out: the two implementations found disagree on most of its days.
//
// dayNotesOf is cheap (no allocation; the terms' days are tables laid out at compile time, the
// 雑節 at the first call): the window asks it for every day of a year, the converter for every line.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/day.h"
#include "model/solarterms.h"
#include "model/zassetsu.h"

namespace nurukata::model {

// A 雑節 on a day: the event, and which of its days the day is (1 = the first).
struct ZassetsuOnDay {
    const ZassetsuEvent* event = nullptr;  // none where null
    int day = 0;
};
// No day holds more: 節分 is the last day of 冬土用, 八十八夜 falls in 春土用, a 社日 in 彼岸.
inline constexpr std::size_t maxZassetsuOnADay = 3;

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
    std::array<ZassetsuOnDay, maxZassetsuOnADay> zassetsu{};  // its 雑節, in order; the rest empty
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

// --- texts ----------------------------------------------------------------------------------

// The solar month with the 節 that opens it, so that it is not taken for a lunar month's name
// (卯月 is the 4th): "寅（立春から）", "卯（驚蟄から）" (the 節 named as the calendars of the year
// named it).
std::string_view setsuMonthText(int setsuMonth, int lunarYear);
std::string_view junichokuText(int junichoku);  // "建"
std::string_view shukuText(const DayNotes& notes);  // "室", empty for none
// The day's 雑節, each as zassetsuDayText gives it, appended with one separator between them:
// "春土用14日目・八十八夜"; nothing for none.
void appendZassetsuText(std::string& text, const DayNotes& notes);
// The 雑節 of a day as a conversion ends with them, after a "。", on the days the calendars printed
// them (a 土用's first day, 彼岸's 入り, 中日 and 明け, the notes of one day), each with what is
// uncertain about it: "。夏土用入（別の計算では翌日）", "。冬土用入・節分"; nothing for none or outside the
// lunisolar calendar.
void appendZassetsuSentence(std::string& text, const DayInfo& day);
// Whether the calendars printed the note on that day of a 雑節, as appendZassetsuSentence gives it.
bool isPrintedDay(const ZassetsuOnDay& z);
std::string_view rokuyoText(int rokuyo);        // "先勝"
// That 六曜 is a later custom applied backwards, for wherever it is shown.
std::string_view rokuyoRemark();
// All notes of a day, one line each, in the calendar's order: "立春（正月節）" with what is
// uncertain about it, "節月 寅（立春から）", "十二直 建", "没日", "廿八宿 角", each 雑節 ("夏土用入（別の
// 計算では翌日）" with what is uncertain about it on its first day), "六曜 先勝（…）";
// in a changeover, what the other system gives: "十二直 建、五紀暦では除".
std::vector<std::string> dayNoteLines(const DayNotes& notes);

}  // namespace nurukata::model
