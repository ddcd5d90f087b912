#include "model/disputes.h"

#include "data/calendar.h"
#include "model/calendar.h"
#include "model/era.h"
#include "model/texts.h"

namespace nurukata::model {

namespace {

const data::DisputedMonth* disputedMonth(int lunarYear, int month, bool leap) {
    for (const data::DisputedMonth& m : data::disputedMonths)
        if (m.lunarYear == lunarYear && m.month == month && m.leap == leap) return &m;
    return nullptr;
}

int shiftOf(const data::DisputedMonth& m) { return static_cast<int>(data::daysFromCivil(m.other) - data::daysFromCivil(m.ours)); }


std::string sourceText(const data::DisputedMonth& m) {
    return std::string(m.otherIn) + (m.why.empty() ? "" : "。" + std::string(m.why));
}

// The disputed month that follows the day's month in its year, if any.
const data::DisputedMonth* disputedMonthAfter(const DayInfo& day) {
    const YearMonths& months = laidOutYear(day.year);
    const int at = months.find(day.month, day.leap);
    if (at < 0 || at + 1 >= months.count) return nullptr;
    const Month& next = months[at + 1];
    return disputedMonth(day.year, next.number, next.leap);
}

}  // namespace

std::optional<Dispute> disputeOf(const DayInfo& day) {
    if (const data::DisputedMonth* m = disputedMonth(day.year, day.month, day.leap)) {
        const int shift = shiftOf(*m);
        // A month that begins a day later there ends on the same day, one day shorter: its 30th is missing.
        if (shift > 0 && day.day == 30) return Dispute{m, shift, std::nullopt};
        return Dispute{m, shift, day.days + shift};
    }
    // Before a month that begins a day earlier there, the month is a day shorter there: its 30th
    // is the disputed month's first day.
    if (day.day == 30) {
        const data::DisputedMonth* next = disputedMonthAfter(day);
        if (next != nullptr && shiftOf(*next) < 0) return Dispute{next, shiftOf(*next), std::nullopt};
    }
    return std::nullopt;
}

std::string disputeNote(const DayInfo& day, const Dispute& dispute) {
    if (!dispute.otherDays) {
        // The 30th of the disputed month is its 29th there; the 30th of the month before, its 1st.
        const bool inDisputedMonth = day.month == dispute.month->month && day.leap == dispute.month->leap;
        const std::string there = inDisputedMonth ? monthText(day.month, day.leap) + "29日" : monthText(dispute.month->month, dispute.month->leap) + "1日";
        return documentText(day.days) + "は" + std::string(dispute.month->otherIn) + "にはない（" + monthText(day.month, day.leap) +
               "は29日までで、この日を" + there + "とする）";
    }
    return documentText(day.days) + "を" + westernDateText(*dispute.otherDays) + "とする表もある（" +
           std::string(dispute.month->otherIn) + "）";
}

std::vector<std::string> disputeLines(int lunarYear, EuropeanCalendar reckoning) {
    std::vector<std::string> lines;
    for (const data::DisputedMonth& m : data::disputedMonths)
        if (m.lunarYear == lunarYear)
            lines.push_back(monthText(m.month, m.leap) + "の朔日を" + westernDateText(data::daysFromCivil(m.other), reckoning) + "とする表もある（" +
                            sourceText(m) + "）");
    return lines;
}

bool isDisputedMonth(int lunarYear, int month, bool leap) { return disputedMonth(lunarYear, month, leap) != nullptr; }

std::optional<Message> otherReckoningOnly(int lunarYear, int month, bool leap, int day, std::string_view writtenYear) {
    if (day != 30 || !data::inRange(lunarYear)) return std::nullopt;
    const YearMonths& months = laidOutYear(lunarYear);
    const int at = months.find(month, leap);
    if (at < 0 || months[at].length != 29) return std::nullopt;
    // In the other reckoning that 30th day is our next month's first day (the month before a disputed
    // month that begins a day later there), or our 29th (a disputed month that begins a day earlier).
    const long first = months.newYear + months[at].offset;
    const data::DisputedMonth* disputed = nullptr;
    long days = 0;
    if (at + 1 < months.count) {
        const Month& next = months[at + 1];
        const data::DisputedMonth* m = disputedMonth(lunarYear, next.number, next.leap);
        if (m != nullptr && shiftOf(*m) > 0) disputed = m, days = first + 29;
    }
    if (const data::DisputedMonth* m = disputedMonth(lunarYear, month, leap); m != nullptr && shiftOf(*m) < 0)
        disputed = m, days = first + 28;
    if (disputed == nullptr) return std::nullopt;
    return messages::onlyInOtherReckoning(writtenYear, month, leap, day, disputed->otherIn, days);
}

const data::MendedMonth* mendedMonthOf(const DayInfo& day) {
    for (const data::MendedMonth& m : data::mendedMonths)
        if (m.lunarYear == day.year && m.month == day.month && m.leap == day.leap) return &m;
    return nullptr;
}

std::string mendedNote(const data::MendedMonth& mended) {
    const YearMonths& months = laidOutYear(mended.lunarYear);
    const int at = months.find(mended.month, mended.leap);
    const Month& month = months[at];
    const std::string name = monthText(mended.month, mended.leap);
    std::string text(mended.olderListing);
    if (!mended.olderFirst) {
        const std::string length = numberText(month.length) + "日";
        return text + "はこの" + name + "を欠き、年が翌年の元日より" + length + "早く終わる。ほかの月表に従い" + name + "（" + length + "）を補った";
    }
    // The month before, a day shorter in the older listing, is the one every other table has longer;
    // no year's first month is among those moved.
    const Month& before = months[at - 1];
    return text + "はこの月の朔日を" + westernDateText(data::daysFromCivil(*mended.olderFirst)) + "とする。ほかの月表はいずれも" +
           monthText(before.number, before.leap) + (before.length == 30 ? "を大の月とし" : "を小の月とし") + "、朔日は" +
           westernDateText(months.newYear + month.offset);
}

}  // namespace nurukata::model
