#include "model/sentences.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

#include "data/calendar.h"
#include "data/calendarsystems.h"
#include "model/calendar.h"
#include "model/daynotes.h"
#include "model/disputes.h"
#include "model/reigns.h"
#include "model/solarterms.h"
#include "model/texts.h"

namespace nurukata::model {

namespace {

// What a change of era did: "万延と改元" in a sentence, "万延に改元" in a list; "元弘3年に改める（北朝）".
std::string changeWhat(const EraChange& change, std::string_view particle = "と") {
    const data::EraStart& start = *change.start;
    // An era resumed, or taken over from the other court, does not begin at 元年.
    std::string text = start.yearAtStart == 1 ? std::string(start.name) + std::string(particle) + "改元"
                                              : eraYearText(start.name, start.yearAtStart) + "に改める";
    if (start.name == data::backdatedEra) text += "し1月1日に遡って" + eraYearText(start.name, 1) + "とする";
    if (change.split()) text += courtMark(change.north ? Court::main : Court::southern);
    return text;
}

// The month and day a change of era was dated by: lunisolar, from 大正 Gregorian.
std::string datedMonthDay(long days) {
    const DocumentDate date = *documentDate(days, Court::main);
    return monthDayText(date.month, date.leap, date.day);
}

// A day's lunisolar month and day, also where documents had gone over to the Gregorian calendar.
std::string lunisolarMonthDay(long days) {
    const Day date = *lunisolarDateOf(days);
    return monthDayText(date.month, date.leap, date.day);
}

// One change of era, as the notes give it: "3月18日に万延と改元", "5月25日に元弘3年に改める（北朝）".
std::string changeText(const EraChange& change) { return datedMonthDay(change.days) + "に" + changeWhat(change); }

// "この年は3月18日に万延と改元", the changes of a year in one sentence; empty for none.
std::string changesSentence(const std::vector<EraChange>& changes) {
    std::string sentence;
    for (std::size_t i = 0; i < changes.size(); ++i) sentence += (i == 0 ? "この年は" : "、") + changeText(changes[i]);
    return sentence;
}

// A year's changes of era and the sentence that names them, made once for every year: every
// conversion of a day asks for its year's.
struct YearChanges {
    std::vector<EraChange> changes;
    std::string sentence;  // "この年は3月18日に万延と改元", or empty
    bool backdated;        // a change to an era that named the whole year (明治)
    // renamed[k]: whether documents date the days from the k-th change on (before the first for
    // k = 0) by a year other than the year table's name. Each line's era stays the same between
    // changes, and so does that name.
    std::vector<bool> renamed;
    bool renamedOn(long days) const {
        const auto after = std::count_if(changes.begin(), changes.end(), [&](const EraChange& c) { return c.days <= days; });
        return renamed[static_cast<std::size_t>(after)];
    }
};

// The same for the Gregorian years after the lunisolar ones: only the few with a change of era have
// any, and the year table, which ends with 1872, names none of them otherwise.
const YearChanges& gregorianYearChanges(int year) {
    static const std::vector<std::pair<int, YearChanges>> changed = [] {
        std::vector<std::pair<int, YearChanges>> years;
        for (const data::EraStart& start : data::eraStarts) {
            if (start.lunarYear <= data::lastYear || (!years.empty() && years.back().first == start.lunarYear)) continue;
            YearChanges entry{eraChangesIn(start.lunarYear), {}, false, {}};
            entry.sentence = changesSentence(entry.changes);
            entry.renamed.assign(entry.changes.size() + 1, false);
            years.emplace_back(start.lunarYear, std::move(entry));
        }
        return years;
    }();
    static const YearChanges none{{}, {}, false, {}};
    const auto at = std::find_if(changed.begin(), changed.end(), [&](const auto& entry) { return entry.first == year; });
    return at == changed.end() ? none : at->second;
}

const YearChanges& changesOf(int year) {
    if (year > data::lastYear) return gregorianYearChanges(year);
    static const auto all = [] {
        std::array<YearChanges, data::yearCount + 1> years;
        for (int y = data::firstYear; y <= data::lastYear; ++y) {
            YearChanges& entry = years[static_cast<std::size_t>(y - data::kijun)];
            entry.changes = eraChangesIn(y);
            entry.sentence = changesSentence(entry.changes);
            entry.backdated = std::any_of(entry.changes.begin(), entry.changes.end(),
                                          [](const EraChange& c) { return c.start->name == data::backdatedEra; });
            if (entry.changes.empty()) continue;
            entry.renamed.push_back(documentYearText(newYearOf(y)) != japaneseYearText(y));
            for (const EraChange& change : entry.changes) entry.renamed.push_back(documentYearText(change.days) != japaneseYearText(y));
        }
        return years;
    }();
    return all[static_cast<std::size_t>(year - data::kijun)];
}

// On the day of a change, what changed that day and then the year's other changes, if any:
// "この日に天平感宝と改元。この年はほかに7月2日に天平勝宝と改元". The year's sentence would name the
// day's change a second time.
void appendChangesOfDay(std::string& text, const std::vector<EraChange>& changes, long days) {
    std::string others;
    bool first = true;
    for (const EraChange& change : changes) {
        if (change.days != days) {
            others += (others.empty() ? "。この年はほかに" : "、") + changeText(change);
            continue;
        }
        text += first ? "この日に" : "、";
        text += changeWhat(change);
        first = false;
    }
    text += others;
}

// "この年は3月18日に万延と改元（年表では万延元年）": the changes of era in the day's year, and the
// year table's name where it differs from the era in force; on the day of a change, that change first.
void appendChangesNote(std::string& text, const DayInfo& d) {
    const YearChanges& year = changesOf(d.year);
    if (year.changes.empty()) return;
    const bool dayOfChange = std::any_of(year.changes.begin(), year.changes.end(), [&](const EraChange& c) { return c.days == d.days; });
    if (dayOfChange) {
        appendChangesOfDay(text, year.changes, d.days);
    } else {
        text += year.sentence;
    }
    // A backdated era names the whole year itself; otherwise the year table's name where it differs.
    if (!year.backdated && !isAfterLunisolarCalendar(d.days) && year.renamedOn(d.days)) {
        text += "（年表では";
        text += japaneseYearText(d.year);
        text += "）";
    }
}

// The end of the lunisolar calendar: its last day, and the days of 1873 that took the place of
// the rest of its year.
void appendCalendarEndNote(std::string& text, const DayInfo& d) {
    if (d.days == data::lastLunisolarDay) {
        text += "旧暦（太陰太陽暦）の最後の日。翌日から太陽暦（グレゴリオ暦）";
    } else if (isUnusedLunisolarDay(d.days)) {
        text += "旧暦では明治5年" + monthDayText(d.month, d.leap, d.day) +
                "にあたるが、この日付は使われなかった（改暦により明治5年12月3日が明治6年1月1日となった）";
    }
}

// A day that another list dates by an era that begins later here (建徳): "正平25年3月1日（南朝）を
// 建徳元年3月1日とする表もある（2月5日に建徳と改元したとする）".
void appendOtherStartNote(std::string& text, const DayInfo& d) {
    for (const data::OtherEraStart& other : data::otherEraStarts) {
        if (d.year != other.lunarYear || d.days < *lunisolarDays(other.lunarYear, other.month, other.leap, other.day)) continue;
        const Court court = other.line == data::EraLine::south ? Court::southern : Court::main;
        const auto date = documentDate(d.days, court);
        // From the start given here on, the era in force is the other list's too.
        if (!date || date->era.name() == other.name) continue;
        const auto here = std::find_if(std::begin(data::eraStarts), std::end(data::eraStarts), [&](const data::EraStart& s) {
            return s.line == other.line && s.name == other.name && s.lunarYear == other.lunarYear;
        });
        text += documentDateText(*date) + std::string(courtMark(court)) + "を" + eraYearText(other.name, here->yearAtStart) +
                monthDayText(date->month, date->leap, date->day) + "とする表もある（" + monthDayText(other.month, other.leap, other.day) +
                "に" + std::string(other.name) + "と改元したとする）";
    }
}

// Disputed and mended months are lunisolar ones: a day after the lunisolar years has none.
void appendDisputeNote(std::string& text, const DayInfo& d) {
    if (isBeyondLunisolarYears(d.days)) return;
    if (const auto dispute = disputeOf(d)) text += disputeNote(d, *dispute);
}

void appendMendedNote(std::string& text, const DayInfo& d) {
    if (isBeyondLunisolarYears(d.days)) return;
    if (const data::MendedMonth* mended = mendedMonthOf(d)) text += mendedNote(*mended);
}

// Whether any day of a lunisolar year can have a note that the writers below give: a change of era
// in the year, a disputed or mended month, or the calendar's end. Most years have none, and the
// converter asks for a note on every line. Days outside the lunisolar years are always asked.
bool mayHaveDayNotes(const DayInfo& d) {
    static const auto years = [] {
        std::array<bool, data::yearCount + 1> notes{};
        for (int y = data::firstYear; y <= data::lastYear; ++y) notes[static_cast<std::size_t>(y - data::kijun)] = !changesOf(y).changes.empty();
        for (const data::DisputedMonth& m : data::disputedMonths) notes[static_cast<std::size_t>(m.lunarYear - data::kijun)] = true;
        for (const data::MendedMonth& m : data::mendedMonths) notes[static_cast<std::size_t>(m.lunarYear - data::kijun)] = true;
        for (const data::OtherEraStart& o : data::otherEraStarts) notes[static_cast<std::size_t>(o.lunarYear - data::kijun)] = true;
        notes[static_cast<std::size_t>(data::lastYear - data::kijun)] = true;  // the calendar's end
        return notes;
    }();
    if (d.year < data::firstYear || d.year > data::lastYear || isBeyondLunisolarYears(d.days)) return true;
    return years[static_cast<std::size_t>(d.year - data::kijun)];
}

// The writers of a day's notes, in the order the notes are given; each appends its note or nothing.
// The solar term of the day comes last (appendTermNote), given where it was found with the rest.
constexpr void (*noteWriters[])(std::string&, const DayInfo&) = {appendChangesNote, appendOtherStartNote, appendCalendarEndNote,
                                                                 appendDisputeNote, appendMendedNote};

// The solar term that falls on the day, with what is uncertain about it: "立春（正月節）".
void appendTermNote(std::string& text, const std::optional<SolarTerm>& term) {
    if (!term) return;
    if (!text.empty()) text += "。";
    text += termNote(*term);
}

}  // namespace

std::vector<std::string> dayNotes(const DayInfo& day) {
    std::vector<std::string> notes;
    for (const auto write : noteWriters) {
        std::string note;
        write(note, day);
        if (!note.empty()) notes.push_back(std::move(note));
    }
    if (const auto term = solarTermOn(day.days)) notes.push_back(termNote(*term));
    return notes;
}

void appendDayNotes(std::string& text, const DayInfo& day) { appendDayNotes(text, day, solarTermOn(day.days)); }

void appendDayNotes(std::string& text, const DayInfo& day, const std::optional<SolarTerm>& term) {
    if (mayHaveDayNotes(day))
        for (const auto write : noteWriters) {
            const std::size_t before = text.size();
            write(text, day);
            // A note that follows text is set off from it; most days have no note to set off.
            if (before > 0 && text.size() > before) text.insert(before, "。");
        }
    appendTermNote(text, term);
}

std::string describe(const DayInfo& d) {
    std::string text;
    appendDescription(text, d);
    return text;
}

void appendDescription(std::string& text, const DayInfo& d) {
    const auto document = documentDate(d.days, Court::main);
    if (!document) return;
    const DocumentDate& date = *document;
    appendDocumentYear(text, d.days);
    text += "（";
    text += yearCycleText(d);
    text += "）";
    appendMonthDay(text, date.month, date.leap, date.day);
    text += "（";
    if (d.cycle >= 1 && d.cycle <= data::cycleLength) text += data::builtinTables.etomei[static_cast<std::size_t>(d.cycle)];
    text += "）= グレゴリオ暦 ";
    appendDate(text, d.gregorian);
    text += "（";
    text += weekdayText(d.weekday);
    text += "）= ユリウス暦 ";
    appendDate(text, d.julian);
    text += "（JDN ";
    appendNumber(text, d.jdn);
    text += "）、";
    text += calendarSystemText(d);
    appendDayNotes(text, d);
    appendZassetsuSentence(text, d);
}

std::string eraChangeLine(const EraChange& change, EuropeanCalendar reckoning) {
    return datedMonthDay(change.days) + "（" + westernDateText(change.days, reckoning) + "）" + changeWhat(change, "に");
}

std::optional<std::string> unusedDaysLine(int lunarYear) {
    if (!data::inRange(lunarYear) || laidOutYear(lunarYear).lastDayOfYear() < data::firstGregorianDay)
        return std::nullopt;
    const Day first = *lunisolarDateOf(data::firstGregorianDay);
    const Day last = *lunisolarDateOf(data::lastDay);
    return "明治5年" + monthDayText(first.month, first.leap, first.day) + "から" + numberText(last.day) + "日（" +
           westernDateText(data::firstGregorianDay) + "から" + numberText(data::civilFromDays(data::lastDay).day) +
           "日）は使われなかった（改暦によりこの日から太陽暦、明治6年1月1日）";
}

namespace {

// A Gregorian year after the lunisolar ones: "大正元年（壬子）: グレゴリオ暦 1912年1月1日 – 1912年12月31日。
// この年は7月30日に大正と改元".
std::string describeGregorianYear(int year) {
    std::string text = gregorianYearText(year) + "（" + cycleText(data::nenEto(year)) + "）: " + std::string(data::gregorianSystem) + " " +
                       dateText({year, 1, 1}) + " – " + dateText({year, 12, 31});
    const std::string& changes = changesOf(year).sentence;
    if (!changes.empty()) text += "。" + changes;
    return text;
}

}  // namespace

namespace {

std::string yearDescriptionMade(int year) {
    if (year > data::lastYear && year <= data::lastGregorianYear) return describeGregorianYear(year);
    if (!data::inRange(year)) return {};
    const long first = newYearOf(year), end = laidOutYear(year).lastDayOfYear();
    // The lunisolar year 1872 ends on its last day in use, 12月2日: the days after it are 1873's.
    const long last = std::min(end, data::lastLunisolarDay);
    std::string text = japaneseYearText(year) + "（" + cycleText(data::nenEto(year)) + "）: グレゴリオ暦 " +
                       dateText(data::civilFromDays(first)) + " – " + dateText(data::civilFromDays(last));
    if (first < data::gregorianReformDay)
        text += " / ユリウス暦 " + dateText(data::julianFromDays(first)) + " – " + dateText(data::julianFromDays(last));
    text += "、" + std::string(data::calendarSystemOf(year).name);
    const auto changes = eraChangesIn(year);
    for (std::size_t i = 0; i < changes.size(); ++i) text += (i == 0 ? "。この年は" : "、") + changeText(changes[i]);
    if (end >= data::firstGregorianDay)
        text += "。" + lunisolarMonthDay(data::firstGregorianDay) + "（" + westernDateText(data::firstGregorianDay) + "）から太陽暦の" +
                documentText(data::firstGregorianDay);
    return text;
}

std::string eraDescriptionMade(std::string_view bareName, const EraSpan* span) {
    if (span == nullptr || span->beforeCalendar()) return {};
    const DocumentDate lastDate = *documentDate(span->lastDay, Court::main);
    std::string text(span->name);
    if (!span->reading.empty()) {
        text += '(';
        text += span->reading;
        text += ')';
    }
    text += ": ";
    // Each end as its era dated it, then its Western date, as the other texts give a day.
    if (span->firstDay >= data::firstDay) {
        const DocumentDate firstDate = *documentDate(span->firstDay, Court::main);
        text += eraYearText(span->name, 1) + monthDayText(firstDate.month, firstDate.leap, firstDate.day) + "（" +
                westernDateText(span->firstDay) + "）から";
    }
    text += eraYearText(span->name, span->lastYear) + monthDayText(lastDate.month, lastDate.leap, lastDate.day) + "（" +
            westernDateText(span->lastDay) + "）まで";
    if (span->lastDay == data::lastGregorianDay) text += "（この暦の終わり）";
    const auto table = erasNamed(bareName);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Era& era = table[i];
        text += (i == 0 ? "。年表では" : "、") + yearSpanText(era.first, era.last) + "（" + numberText(era.years()) + "年）";
        if (table.size() > 1) text += courtMark(era.court);
    }
    return text;
}

// Texts made once each, on first asking, by any thread: a slot holds a text's address once it is
// made. Two threads that make one at once make the same text, and one of them keeps its own.
// The texts, and the slots, last as long as the program, as the tables they are made from: they
// are never destroyed, so that no thread still running at the exit finds them gone.
class MadeOnce {
public:
    explicit MadeOnce(std::size_t count) : slots_(count) {}

    template <typename Make>
    const std::string& at(std::size_t i, Make&& make) {
        std::atomic<const std::string*>& slot = slots_[i];
        if (const std::string* made = slot.load(std::memory_order_acquire)) return *made;
        auto text = std::make_unique<const std::string>(make());
        const std::string* expected = nullptr;
        if (slot.compare_exchange_strong(expected, text.get(), std::memory_order_acq_rel)) return *text.release();
        return *expected;
    }

private:
    std::vector<std::atomic<const std::string*>> slots_;
};

}  // namespace

std::string describeYear(int year) {
    std::string text;
    appendYearDescription(text, year);
    return text;
}

// Each year's description is made once: the converter gives one on every line that names a year.
void appendYearDescription(std::string& text, int year) {
    if (year < data::firstYear || year > data::lastGregorianYear) return;
    static MadeOnce& years = *new MadeOnce(static_cast<std::size_t>(data::lastGregorianYear - data::firstYear + 1));
    text += years.at(static_cast<std::size_t>(year - data::firstYear), [&] { return yearDescriptionMade(year); });
}

void appendWesternYearDescription(std::string& text, int year) {
    appendNumber(text, year);
    text += year > data::lastYear ? "年 = " : "年に始まる年 = ";
    appendYearDescription(text, year);
}

std::string describeEra(std::string_view bareName) {
    std::string text;
    appendEraDescription(text, bareName);
    return text;
}

// Each era's description is made once, as a year's is, when it is asked for by the era's own name.
void appendEraDescription(std::string& text, std::string_view bareName) {
    const EraSpan* span = eraSpanNamed(bareName);
    if (span == nullptr || bareName != span->name) {
        text += eraDescriptionMade(bareName, span);
        return;
    }
    const std::vector<EraSpan>& spans = eraSpans();
    static MadeOnce& eras = *new MadeOnce(spans.size());
    text += eras.at(static_cast<std::size_t>(span - spans.data()), [&] { return eraDescriptionMade(bareName, span); });
}

}  // namespace nurukata::model
