#include "model/convert.h"

#include <algorithm>

#include "data/calendar.h"
#include "model/calendar.h"
#include "data/calendarsystems.h"
#include "data/nengo.h"
#include "data/reign.h"
#include "model/disputes.h"
#include "model/reigns.h"

namespace nurukata::model {

namespace {

const data::Tables& tables = data::builtinTables;

std::string_view bare(std::string_view name) { return name.substr(0, name.find('(')); }

template <std::size_t N>
void addEras(std::vector<Era>& eras, Court court, const std::array<std::string_view, N>& names,
             const std::array<int, N>& lengths, int firstYear, int lastYear) {
    const int last = data::lastEntrySlot(lengths);
    int year = firstYear;
    for (int slot = 1; slot <= last; ++slot) {
        const int length = lengths[static_cast<std::size_t>(slot)];
        const auto name = names[static_cast<std::size_t>(slot)];
        const int end = slot == last ? lastYear : std::min(lastYear, year + length - 1);
        if (name.find('(') != std::string_view::npos) eras.push_back({court, slot, name, bare(name), year, end});
        year += length;
    }
}

std::string number(long n) { return std::to_string(n); }


DayInfo makeDay(const Day& date, long days) {
    return {date.year, date.column, date.month, date.leap, date.day, date.length, date.cycle,
            days, date.date, data::julianFromDays(days), data::weekday(days), days + data::unixEpochJdn};
}

// Day `day` of the month at place `at` (0-based) of a lunisolar year whose months are `months`.
// Preconditions: the month has that day.
DayInfo dayIn(int year, const YearMonths& months, int at, int day) {
    const Month& m = months[at];
    const long days = months.newYear + m.offset + day - 1;
    return makeDay({year, at + 1, m.number, m.leap, day, m.length, data::cycleNumber(m.cycle + day - 1), data::civilFromDays(days)}, days);
}

// A lunisolar year's first and last day.
struct YearSpan {
    long first;
    long last;
};

YearSpan spanOf(int year) {
    const YearMonths& months = monthsOfYear(year);
    return {months.newYear, months.newYear + months.length() - 1};
}

// What a change of era did: "万延と改元" in a sentence, "万延に改元" in a list; "元弘3年に改める（北朝）".
std::string changeWhat(const EraChange& change, std::string_view particle = "と") {
    const data::EraStart& start = *change.start;
    // An era resumed, or taken over from the other court, does not begin at 元年.
    std::string text = start.yearAtStart == 1 ? std::string(start.name) + std::string(particle) + "改元"
                                              : eraYearText(start.name, start.yearAtStart) + "に改める";
    if (start.name == data::backdatedEra) text += "し1月1日に遡って" + eraYearText(start.name, 1) + "とする";
    if (change.split()) text += change.north ? "（北朝）" : "（南朝）";
    return text;
}

std::string lunisolarMonthDay(long days) {
    const Day date = *lunisolarDateOf(days);
    return monthDayText(date.month, date.leap, date.day);
}

// One change of era, as the notes give it: "3月18日に万延と改元", "5月25日に元弘3年に改める（北朝）".
std::string changeText(const EraChange& change) { return lunisolarMonthDay(change.days) + "に" + changeWhat(change); }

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

const YearChanges& changesOf(int year) {
    static const auto all = [] {
        std::array<YearChanges, data::yearCount + 1> years;
        for (int y = data::firstYear; y <= data::lastYear; ++y) {
            YearChanges& entry = years[static_cast<std::size_t>(y - data::kijun)];
            entry.changes = eraChangesIn(y);
            for (std::size_t i = 0; i < entry.changes.size(); ++i)
                entry.sentence += (i == 0 ? "この年は" : "、") + changeText(entry.changes[i]);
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

// "この年は3月18日に万延と改元（年表では万延元年）": the changes of era in the day's year, and the
// year table's name where it differs from the era in force; on the day of a change, first what it was.
void appendChangesNote(std::string& text, const DayInfo& d) {
    const YearChanges& year = changesOf(d.year);
    if (year.changes.empty()) return;
    for (const EraChange& change : year.changes)
        if (change.days == d.days) text += "この日に" + changeWhat(change) + "。";
    text += year.sentence;
    // A backdated era names the whole year itself; otherwise the year table's name where it differs.
    if (!year.backdated && !isGregorianEra(d.days) && year.renamedOn(d.days)) {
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

void appendDisputeNote(std::string& text, const DayInfo& d) {
    if (const auto dispute = disputeOf(d)) text += disputeNote(d, *dispute);
}

void appendMendedNote(std::string& text, const DayInfo& d) {
    if (const data::MendedMonth* mended = mendedMonthOf(d)) text += mended->note;
}

// The writers of a day's notes, in the order the notes are given; each appends its note or nothing.
constexpr void (*noteWriters[])(std::string&, const DayInfo&) = {appendChangesNote, appendCalendarEndNote, appendDisputeNote,
                                                                 appendMendedNote};

// The Japanese date of a year counted by an era, found in the month table; or what is wrong.
std::variant<DayInfo, std::string> lunisolarDay(const JapaneseDate& date, int lunarYear) {
    // Only a message needs the year as written.
    const auto yearText = [&] { return eraYearText(date.era, date.yearInEra); };
    if (date.month < 1 || date.month > 12) return std::string("月は1から12までです");
    const YearMonths& months = monthsOfYear(lunarYear);
    const int at = months.find(date.month, date.leap);
    if (at < 0) {
        const auto leap = std::find_if(months.begin(), months.end(), [](const Month& m) { return m.leap; });
        return yearText() + "に閏" + number(date.month) + "月はありません（" +
               (leap == months.end() ? std::string("閏月のない年です") : "閏月は閏" + number(leap->number) + "月") + "）";
    }
    const Month& m = months[at];
    const int day = date.day == lastDay ? m.length : date.day;
    if (day < 1) return std::string("日は1日からです");
    if (day > m.length) {
        if (auto other = otherReckoningOnly(lunarYear, date.month, date.leap, day, yearText())) return *other;
        return yearText() + monthText(date.month, date.leap) + "は" + number(m.length) + "日までです";
    }
    return dayIn(lunarYear, months, at, day);
}

// 明治6年 and later: Gregorian months and days, as far as the calendar reaches (1873-01-28).
std::variant<DayInfo, std::string> gregorianDay(const JapaneseDate& date, int year) {
    if (date.leap) return std::string("明治6年からは太陽暦で、閏月はありません");
    if (date.month < 1 || date.month > 12) return std::string("月は1から12までです");
    const int length = data::gregorianMonthLength(year, date.month);
    const int day = date.day == lastDay ? length : date.day;
    if (day < 1) return std::string("日は1日からです");
    if (day > length) return eraYearText(date.era, date.yearInEra) + number(date.month) + "月は" + number(length) + "日までです";
    const long days = data::daysFromCivil(year, date.month, day);
    if (days > data::lastDay) return "明治6年は1月28日（1873年1月28日）までの日付を入力してください";
    return *dayOf(days);  // from 1 January 1873 on, within the calendar
}

std::string unknownEraMessage(std::string_view era) { return "「" + std::string(era) + "」という元号は見つかりません"; }

// What the reader is told when the era written was not in force on the day found. A lunisolar
// date that the change of calendar left unused (明治5年12月3日 on) needs no remark: the day's own
// note says so, with the date it became.
std::string remarkOn(const JapaneseDate& date, const DayInfo& day, int lunarYear) {
    const auto written = [&] { return eraYearText(date.era, date.yearInEra) + monthDayText(date.month, date.leap, day.day); };
    for (const Court court : {Court::main, Court::southern})
        if (eraInForce(day.days, court)->name() == date.era) return {};
    // 明治's edict made the whole of 1868 明治元年: an ordinary date, not a slip.
    if (date.era == data::backdatedEra && lunarYear == 1868) return {};
    return "当日は" + documentText(day.days) + "（入力は" + written() + "）";
}

}  // namespace

const std::vector<Era>& allEras() {
    static const std::vector<Era> eras = [] {
        std::vector<Era> all;
        addEras(all, Court::main, tables.nengo, tables.nengonen, data::firstYear, data::lastYear);
        addEras(all, Court::southern, tables.nannengo, tables.nannengonen, data::splitFirstYear, data::splitLastYear);
        return all;
    }();
    return eras;
}

std::vector<Era> erasNamed(std::string_view bareName) {
    std::vector<Era> found;
    for (const Era& era : allEras())
        if (era.bareName == bareName) found.push_back(era);
    return found;
}

std::optional<DayInfo> dayAt(int year, int column, int day) {
    if (!data::inRange(year)) return std::nullopt;
    const YearMonths& months = monthsOfYear(year);
    if (column < 1 || column > months.count) return std::nullopt;
    if (day < 1 || day > months[column - 1].length) return std::nullopt;
    return dayIn(year, months, column - 1, day);
}

std::optional<DayInfo> dayOf(long days) {
    const auto date = lunisolarDateOf(days);
    if (!date) return std::nullopt;
    return makeDay(*date, days);
}

std::variant<int, std::string> lunarYearOfEraYear(std::string_view era, int yearInEra) {
    const EraSpan* span = eraSpanNamed(era);
    if (span == nullptr) return unknownEraMessage(era);
    return lunarYearOfEraYear(*span, yearInEra);
}

std::variant<int, std::string> lunarYearOfEraYear(const EraSpan& era, int yearInEra) {
    if (yearInEra < 1 || yearInEra > era.lastYear) return eraYearMessage(era, yearInEra);
    const int lunarYear = era.lunarYearOf(yearInEra);
    if (lunarYear < data::firstYear) return outOfRangeMessage();
    return lunarYear;
}

std::variant<JapaneseDay, std::string> fromJapanese(const JapaneseDate& date) {
    const EraSpan* span = eraSpanNamed(date.era);
    if (span == nullptr) return unknownEraMessage(date.era);
    return fromJapanese(*span, date);
}

std::variant<JapaneseDay, std::string> fromJapanese(const EraSpan& era, const JapaneseDate& date) {
    const auto year = lunarYearOfEraYear(era, date.yearInEra);
    if (const auto* message = std::get_if<std::string>(&year)) return *message;
    const int lunarYear = std::get<int>(year);
    const auto day = lunarYear > data::lastYear ? gregorianDay(date, lunarYear) : lunisolarDay(date, lunarYear);
    if (const auto* message = std::get_if<std::string>(&day)) return *message;
    const DayInfo& found = std::get<DayInfo>(day);
    return JapaneseDay{found, remarkOn(date, found, lunarYear)};
}

EuropeanCalendar europeanCalendarOf(int year) {
    if (year < data::firstYear) return EuropeanCalendar::julian;
    if (year > data::lastYear) return EuropeanCalendar::gregorian;
    const YearSpan span = spanOf(year);
    if (span.last < data::gregorianReformDay) return EuropeanCalendar::julian;
    return span.first >= data::gregorianReformDay ? EuropeanCalendar::gregorian : EuropeanCalendar::changes;
}

const std::string& japaneseYearText(int year) {
    // Made once for every year: the converter names a year on every line. The counting walk names
    // them all in one pass (eraOf gives the same for each year), where a lookup for each year
    // would count again from the first era.
    static const auto texts = [] {
        std::array<std::string, data::yearCount + 1> all;
        data::countingWalk(tables.nengonen, data::yearCount, [&](int row, int slot, int eraYear) {
            const int y = data::kijun + 1 + row;
            if (y < data::firstNamedYear) return;
            std::string& text = all[static_cast<std::size_t>(y - data::kijun)];
            text = eraYearText(bare(tables.nengo[static_cast<std::size_t>(slot)]), eraYear);
            if (const auto south = southernEraOf(y)) {
                // 建武 (1334–35) was both courts' era: one name, as the documents of either give it.
                const std::string southText = eraYearText(bare(south->name), south->year);
                if (southText != text) text += "（北朝）・" + southText + "（南朝）";
            }
        });
        return all;
    }();
    static const std::string none = "元号なし", outside;
    if (!data::inRange(year)) return outside;
    return year >= data::firstNamedYear ? texts[static_cast<std::size_t>(year - data::kijun)] : none;
}

std::string outOfRangeMessage() { return "698年2月19日から1873年1月28日（グレゴリオ暦）までの日付を入力してください"; }

std::string cycleText(int n) { return n < 1 || n > data::cycleLength ? std::string() : std::string(tables.etomei[static_cast<std::size_t>(n)]); }

std::string monthText(int month, bool leap) { return (leap ? "閏" : "") + number(month) + "月"; }
std::string monthDayText(int month, bool leap, int day) { return monthText(month, leap) + number(day) + "日"; }

std::string dateText(data::CivilDate date) {
    return number(date.year) + "年" + number(date.month) + "月" + number(date.day) + "日";
}

std::string_view weekdayText(int weekday) {
    constexpr std::string_view names[] = {"日", "月", "火", "水", "木", "金", "土"};
    if (weekday < 0 || weekday > 6) return {};
    return names[weekday];
}

std::string_view yearCycleText(const DayInfo& d) {
    return tables.etomei[static_cast<std::size_t>(data::nenEto(isGregorianEra(d.days) ? d.gregorian.year : d.year))];
}

std::string_view calendarSystemText(const DayInfo& day) {
    if (isGregorianEra(day.days)) return data::gregorianSystem;
    return data::calendarSystemOf(day.year).name;
}

std::vector<std::string> dayNotes(const DayInfo& day) {
    std::vector<std::string> notes;
    for (const auto write : noteWriters) {
        std::string note;
        write(note, day);
        if (!note.empty()) notes.push_back(std::move(note));
    }
    return notes;
}

void appendDayNotes(std::string& text, const DayInfo& day) {
    for (const auto write : noteWriters) {
        const std::size_t before = text.size();
        write(text, day);
        // A note that follows text is set off from it; most days have no note to set off.
        if (before > 0 && text.size() > before) text.insert(before, "。");
    }
}

std::string describe(const DayInfo& d) {
    const auto document = documentDate(d.days, Court::main);
    if (!document) return {};
    const DocumentDate& date = *document;
    std::string text = documentYearText(d.days) + "（" + std::string(yearCycleText(d)) + "）" +
                       monthDayText(date.month, date.leap, date.day) + "（" + cycleText(d.cycle) + "）= グレゴリオ暦 " +
                       dateText(d.gregorian) + "（" + std::string(weekdayText(d.weekday)) + "）= ユリウス暦 " + dateText(d.julian) +
                       "（JDN " + number(d.jdn) + "）、" + std::string(calendarSystemText(d));
    appendDayNotes(text, d);
    return text;
}

std::string eraChangeLine(const EraChange& change, data::CivilDate western) {
    return lunisolarMonthDay(change.days) + "（" + dateText(western) + "）" + changeWhat(change, "に");
}

std::optional<std::string> unusedDaysLine(int lunarYear) {
    if (!data::inRange(lunarYear) || spanOf(lunarYear).last < data::firstGregorianDay)
        return std::nullopt;
    const Day first = *lunisolarDateOf(data::firstGregorianDay);
    const Day last = *lunisolarDateOf(data::lastDay);
    return "明治5年" + monthDayText(first.month, first.leap, first.day) + "から" + number(last.day) + "日（" +
           dateText(data::civilFromDays(data::firstGregorianDay)) + "から" + number(data::civilFromDays(data::lastDay).day) +
           "日）は使われなかった（改暦によりこの日から太陽暦、明治6年1月1日）";
}

std::string describeYear(int year) {
    if (!data::inRange(year)) return {};
    const auto [first, last] = spanOf(year);
    std::string text = japaneseYearText(year) + "（" + cycleText(data::nenEto(year)) + "）: グレゴリオ暦 " +
                       dateText(data::civilFromDays(first)) + " – " + dateText(data::civilFromDays(last));
    if (first < data::gregorianReformDay)
        text += " / ユリウス暦 " + dateText(data::julianFromDays(first)) + " – " + dateText(data::julianFromDays(last));
    text += "、" + std::string(data::calendarSystemOf(year).name);
    const auto changes = eraChangesIn(year);
    for (std::size_t i = 0; i < changes.size(); ++i) text += (i == 0 ? "。この年は" : "、") + changeText(changes[i]);
    if (last >= data::firstGregorianDay)
        text += "。12月3日（1873年1月1日）から太陽暦（グレゴリオ暦）の明治6年1月1日";
    return text;
}

std::string describeEra(std::string_view bareName) {
    const EraSpan* span = eraSpanNamed(bareName);
    if (span == nullptr) return {};
    const DocumentDate lastDate = *documentDate(span->lastDay, Court::main);
    std::string text = std::string(span->name) + (span->reading.empty() ? "" : "(" + std::string(span->reading) + ")") + ": ";
    if (span->firstDay >= data::firstDay) {
        const Day firstDate = *lunisolarDateOf(span->firstDay);
        text += dateText(data::civilFromDays(span->firstDay)) + "（" + eraYearText(span->name, 1) +
                monthDayText(firstDate.month, firstDate.leap, firstDate.day) + "）から";
    }
    text += dateText(data::civilFromDays(span->lastDay)) + "（" + eraYearText(span->name, span->lastYear) +
            monthDayText(lastDate.month, lastDate.leap, lastDate.day) + "）まで";
    if (span->lastDay == data::lastDay) text += "（この暦の終わり）";
    const auto table = erasNamed(bareName);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Era& era = table[i];
        text += (i == 0 ? "。年表では" : "、") + number(era.first) + "–" + number(era.last) + "年（" + number(era.years()) + "年）";
        if (table.size() > 1) text += era.court == Court::southern ? "（南朝）" : "（北朝）";
    }
    return text;
}

}  // namespace nurukata::model
