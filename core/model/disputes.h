#pragma once
// Where the published month tables disagree with the built-in one (data/disputed.h): for a day,
// whether its month is disputed and the same date by the other tables' reckoning; the dates that
// exist in the other reckoning only; and the notes of the three mended records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/disputed.h"
#include "model/day.h"
#include "model/messages.h"

namespace nurukata::model {

// A disputed month as a day of it sees it.
struct Dispute {
    const data::DisputedMonth* month;  // the day's month; for the 30th of the month before one, that one
    int shift;                     // the other tables' first day minus ours: +1 or -1
    std::optional<long> otherDays; // the day's lunisolar date by the other tables, in days from
                                   // 1970-01-01; nothing for the 30th of a month that is a day shorter there
};

// The dispute of a day's month, or nothing for a month on which the tables agree; also the 30th
// of the month before a month that begins a day earlier there, which is that month's 1st there.
std::optional<Dispute> disputeOf(const DayInfo& day);
// "延暦9年3月1日をグレゴリオ暦 790年3月25日（ユリウス暦 3月21日）とする表もある（日本暦日原典など）";
// for a 30th the other tables do not have,
// "延暦9年3月30日は日本暦日原典などにはない（3月は29日までで、この日を3月29日とする）";
// "弘仁11年閏1月30日は…にはない（閏1月は29日までで、この日を2月1日とする）".
std::string disputeNote(const DayInfo& day, const Dispute& dispute);
// The disputed months of a lunisolar year, a line each, for the page's notes, with the other
// tables' first day in the page's reckoning:
// "3月の朔日をグレゴリオ暦 790年3月25日とする表もある（日本暦日原典など。日本暦日原典は…）".
std::vector<std::string> disputeLines(int lunarYear, EuropeanCalendar reckoning);
// True when a month of a year is disputed (for the month list's mark).
bool isDisputedMonth(int lunarYear, int month, bool leap);

// For a lunisolar date that the built-in table does not have but the other tables do (the 30th
// of a month that is one day longer there): the message that says so, or nothing.
std::optional<Message> otherReckoningOnly(int lunarYear, int month, bool leap, int day, std::string_view writtenYear);

// The mended record of a day's month, or nothing.
const data::MendedMonth* mendedMonthOf(const DayInfo& day);
// What the older listing gave for a mended month: "古い表（52dcc1）はこの月の朔日をグレゴリオ暦
// 849年3月2日（ユリウス暦 2月26日）とする。ほかの月表はいずれも1月を大の月とし、朔日はグレゴリオ暦
// 849年3月3日（ユリウス暦 2月27日）".
std::string mendedNote(const data::MendedMonth& mended);

}  // namespace nurukata::model
