#include "model/daynotes.h"

#include <algorithm>
#include <array>

#include "data/etomei.h"
#include "model/daynotetexts.h"
#include "model/notescalendar.h"

namespace nurukata::model {

namespace {

namespace texts = daynotetexts;

constexpr int branchCount = 12;

// The branch (0 = 子) of the solar month that a 節 opens: 小寒 丑, 立春 寅, ..., 大雪 子.
constexpr int branchOpenedBy(int index) { return ((index % data::termsInYear) + 1) / 2 % branchCount; }
static_assert(branchOpenedBy(1) == 1 && branchOpenedBy(3) == 2 && branchOpenedBy(23) == 0 && branchOpenedBy(27) == 2);

// 廿七宿: the index of each month's first-day 宿 in the list of 27, found once, at compile time.
constexpr auto shuku27Starts = [] {
    std::array<int, 12> starts{};
    for (std::size_t m = 0; m < starts.size(); ++m)
        for (std::size_t i = 0; i < data::shuku27Names.size(); ++i)
            if (data::shuku27Names[i] == data::shuku27MonthStarts[m]) starts[m] = static_cast<int>(i);
    return starts;
}();
static_assert(shuku27Starts[0] == 11 && shuku27Starts[7] == 0 && shuku27Starts[11] == 9);

constexpr ZassetsuRule zassetsuRules[] = {
    {Zassetsu::setsubun, 0, data::firstSetsubunYear},
    {Zassetsu::hachijuhachiya, 88, data::firstHachijuhachiyaYear},
    {Zassetsu::nihyakutoka, 210, data::firstNihyakutokaYear},
};

constexpr int risshunIndex = 3;

Zassetsu zassetsuOn(const YearTermDays& terms, int lunarYear, long days) {
    const long risshun = terms[risshunIndex];
    const long nextRisshun = terms[data::termsInYear + risshunIndex];
    for (const ZassetsuRule& rule : zassetsuRules) {
        if (lunarYear < rule.firstYear) continue;
        const long counted = rule.dayFromRisshun - 1;
        // 節分 falls before the list's 立春 or, late in a year of 13 months, before the next list's.
        if (days == risshun + counted || (rule.dayFromRisshun == 0 && days == nextRisshun + counted)) return rule.zassetsu;
    }
    return Zassetsu::none;
}

// Preconditions: `date` is the lunisolar date of `days`.
std::optional<DayNotes> notesOf(long days, const notescalendar::LunarDate& date) {
    const int year = date.year;
    const YearTermDays& terms = termDaysOf(year);
    const int last = lastTermOnOrBefore(terms, days);
    const int setsu = data::isChuki(last % data::termsInYear) ? last - 1 : last;
    const int setsuBranch = branchOpenedBy(setsu);
    const int dayBranch = notescalendar::cycleIndexOf(days) % branchCount;

    std::optional<DayNotes> made(std::in_place);  // filled where it is returned
    DayNotes& notes = *made;
    notes.setsuMonth = (setsuBranch + branchCount - 2) % branchCount + 1;
    // The 直 runs on with the day's branch; on the day of a 節 both move on, so it repeats.
    notes.junichoku = (dayBranch - setsuBranch + branchCount) % branchCount;
    notes.botsunichi = year <= data::lastBotsunichiYear && meanterms::isBotsunichi(year, days);
    notes.shuku28 = year >= data::first28ShukuYear;
    if (notes.shuku28)
        notes.shuku = static_cast<int>((notescalendar::jdnOf(days) + data::shuku28JdnOffset) % static_cast<long>(data::shuku28Names.size()));
    else if (year >= data::first27ShukuYear)
        notes.shuku = (shuku27Starts[static_cast<std::size_t>(date.month - 1)] + date.day - 1) % static_cast<int>(data::shuku27Names.size());
    if (terms[static_cast<std::size_t>(last)] == days) notes.term = solarTermOn(days);
    notes.zassetsu = zassetsuOn(terms, year, days);
    notes.rokuyo = (date.month + date.day) % static_cast<int>(data::rokuyoNames.size());
    return made;
}

}  // namespace

std::optional<DayNotes> dayNotesOf(long days) {
    const auto date = notescalendar::lunarDateOf(days);
    if (!date) return std::nullopt;
    return notesOf(days, *date);
}

std::optional<DayNotes> dayNotesOf(const DayInfo& day) {
    const auto date = notescalendar::lunarDateOf(day);
    if (!date) return std::nullopt;
    return notesOf(day.days, *date);
}

const ZassetsuRule& zassetsuRule(Zassetsu z) {
    for (const ZassetsuRule& rule : zassetsuRules)
        if (rule.zassetsu == z) return rule;
    return zassetsuRules[0];
}

Zassetsu zassetsuNamed(std::string_view name) {
    for (const ZassetsuRule& rule : zassetsuRules)
        if (zassetsuText(rule.zassetsu) == name) return rule.zassetsu;
    return Zassetsu::none;
}

std::vector<long> zassetsuDaysBetween(Zassetsu z, long first, long end) {
    first = std::max(first, notescalendar::firstDay);
    end = std::min(end, notescalendar::lastDay + 1);
    std::vector<long> days;
    if (first >= end) return days;
    const long counted = zassetsuRule(z).dayFromRisshun - 1;
    // Counted from a 立春 of the row of the day's lunar year: the rows of the years about the span
    // name every day it may fall on, and the day's own notes say whether it does.
    for (int year = *notescalendar::lunarYearOf(first); year <= *notescalendar::lunarYearOf(end - 1); ++year) {
        const YearTermDays& terms = termDaysOf(year);
        for (const long risshun : {long{terms[risshunIndex]}, long{terms[data::termsInYear + risshunIndex]}}) {
            const long day = risshun + counted;
            if (day < first || day >= end) continue;
            if (const auto notes = dayNotesOf(day); notes && notes->zassetsu == z) days.push_back(day);
        }
    }
    // Two rows name the 立春 between them, each its own or the next.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::string setsuMonthText(int setsuMonth) {
    const int branch = (setsuMonth + 1) % branchCount;
    return std::string(data::branches[static_cast<std::size_t>(branch)].character) + std::string(texts::monthSuffix);
}

std::string_view junichokuText(int junichoku) { return data::junichokuNames[static_cast<std::size_t>(junichoku)]; }

std::string_view shukuText(const DayNotes& notes) {
    if (notes.shuku < 0) return {};
    const auto i = static_cast<std::size_t>(notes.shuku);
    return notes.shuku28 ? data::shuku28Names[i] : data::shuku27Names[i];
}

std::string_view zassetsuText(Zassetsu z) {
    switch (z) {
        case Zassetsu::setsubun: return texts::setsubun;
        case Zassetsu::hachijuhachiya: return texts::hachijuhachiya;
        case Zassetsu::nihyakutoka: return texts::nihyakutoka;
        case Zassetsu::none: break;
    }
    return {};
}

std::string_view rokuyoText(int rokuyo) { return data::rokuyoNames[static_cast<std::size_t>(rokuyo)]; }

std::string_view rokuyoRemark() { return texts::rokuyoRemark; }

std::vector<std::string> dayNoteLines(const DayNotes& notes) {
    const auto labelled = [](std::string_view label, std::string_view value) {
        return std::string(label) + std::string(texts::labelSeparator) + std::string(value);
    };
    std::vector<std::string> lines;
    if (notes.term) lines.push_back(termNote(*notes.term));
    lines.push_back(labelled(texts::setsuMonth, setsuMonthText(notes.setsuMonth)));
    lines.push_back(labelled(texts::junichoku, junichokuText(notes.junichoku)));
    if (notes.botsunichi) lines.emplace_back(texts::botsunichi);
    if (notes.shuku >= 0) lines.push_back(labelled(notes.shuku28 ? texts::shuku28 : texts::shuku27, shukuText(notes)));
    if (notes.zassetsu != Zassetsu::none) lines.emplace_back(zassetsuText(notes.zassetsu));
    lines.push_back(labelled(texts::rokuyo, rokuyoText(notes.rokuyo)) + std::string(texts::open) + std::string(texts::rokuyoRemark) +
                    std::string(texts::close));
    return lines;
}

}  // namespace nurukata::model
