/*
 * Turns the list of era starts into finished rows, and writes a row out as column fields or as a
 * Japanese sentence. rowOf does the main work: it copies the first day from the start, asks
 * stretchOf how long the era ran in its court, and dates the last day from that. eraTable builds
 * the rows on its first call and later calls share them; eraFields and eraRowText read a row
 * without changing it.
 */
#include "model/eratable.h"

#include "data/calendarsystems.h"
#include "model/day.h"
#include "model/era.h"
#include "model/eradays.h"
#include "model/hepburn.h"
#include "model/texts.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

using data::eraStarts;

// A start's days are in the line of a court: the main line's are in the north's.
Court courtOf(data::EraLine line) { return line == data::EraLine::south ? Court::southern : Court::main; }

std::optional<data::CivilDate> julianBeforeReform(long days) {
    if (days >= data::gregorianReformDay) return std::nullopt;
    return data::julianFromDays(days);
}

// The calendar dates are copied from the list but the day count comes from eraStartDays; the
// assertions in eradays.h prove that both name the same day.
EraDay firstDayOf(std::size_t at) {
    const data::EraStart& s = eraStarts[at];
    const long days = eraStartDays[at];
    return {s.yearAtStart, s.lunarYear, s.month, s.leap, s.day, s.gregorian, julianBeforeReform(days), days};
}

// Before the calendar's first day the month table has no days: the last day of an era then is
// the day before the next start in the same month, which every start that ends one allows (the
// line has no other starts then).
constexpr bool erasBeforeTheCalendarEndWithinAMonth() {
    // The bound includes data::firstDay, since a start on that day ends an era on the day before,
    // which the month table lacks. Starts without a name are passed over: they get no row, so no
    // last day.
    for (std::size_t i = 0; i + 1 < eraStarts.size() && eraStartDays[i + 1] <= data::firstDay; ++i)
        if (!eraStarts[i].name.empty() && eraStarts[i + 1].day == 1) return false;
    return true;
}
static_assert(erasBeforeTheCalendarEndWithinAMonth());

// The start after `at` that begins on `days`.
std::size_t startOn(long days, std::size_t at) {
    // Starts of the other line may stand in between, so the next element need not be the right
    // one. The loop has no bound: some start after `at` must fall on `days`.
    std::size_t next = at + 1;
    while (eraStartDays[next] != days) ++next;
    return next;
}

EraDay lastDayOf(std::size_t at, const Stretch& stretch) {
    const long days = stretch.lastDay;
    const data::CivilDate gregorian = data::civilFromDays(days);
    if (days < data::firstDay) {
        // Steps back one day within the next start's month: a next start on the 15th gives the
        // 14th. The assertion above rules out the 1st, which would give day 0.
        const data::EraStart& next = eraStarts[startOn(days + 1, at)];
        return {stretch.lastYear, next.lunarYear, next.month, next.leap, next.day - 1, gregorian, julianBeforeReform(days), days};
    }
    const data::EraStart& s = eraStarts[at];
    const DocumentDate date = *documentDate(days, courtOf(s.line));
    // Counts on by era years, as yearAtStart need not be 1: a start in year 3 and lunisolar year
    // 1334, ending in year 5, gives 1334 + 5 - 3 = 1336.
    const int lunarYear = s.lunarYear + date.era.year - s.yearAtStart;
    return {date.era.year, lunarYear, date.month, date.leap, date.day, gregorian, julianBeforeReform(days), days};
}

// Goes by the first day alone, so a change of calendar during the era does not show.
std::string_view calendarSystemAt(std::size_t at) {
    const data::EraStart& s = eraStarts[at];
    if (s.lunarYear < data::calendarSystems.front().fromLunarYear) return {};
    if (isAfterLunisolarCalendar(eraStartDays[at])) return data::gregorianSystem;
    return data::calendarSystemOf(s.lunarYear).name;
}

void appendNote(std::string& note, std::string_view more) {
    if (more.empty()) return;
    if (!note.empty()) note += "。";
    note += more;
}

EraRow rowOf(std::size_t at) {
    const data::EraStart& s = eraStarts[at];
    EraRow row{&s, s.reading.empty() ? std::string() : hepburn::romanized(utf8::decode(s.reading)), firstDayOf(at), std::nullopt,
               calendarSystemAt(at), std::string(s.note)};
    const Stretch stretch = stretchOf(at, courtOf(s.line));
    // The last start runs on: its stretch ends only where the years that are read end.
    if (at + 1 == eraStarts.size()) return row;
    // The return above also keeps startOn from searching past the end of the list for the last
    // start.
    row.last = lastDayOf(at, stretch);
    const data::EraStart& next = eraStarts[startOn(stretch.lastDay + 1, at)];
    if (next.name.empty()) appendNote(row.note, next.note);
    // The main line's last start before 1331 ran on in the north; the south's own began earlier.
    if (s.line == data::EraLine::main) {
        // Measures the same start in the southern court; the ends differ when each court's next
        // start falls on another day.
        const long southEnd = stretchOf(at, Court::southern).lastDay;
        if (southEnd != stretch.lastDay) {
            const DocumentDate date = *documentDate(southEnd, Court::southern);
            std::string south(courtName(Court::southern));
            south += "では";
            appendEraDate(south, s.name, date.era.year, date.month, date.leap, date.day);
            south += "（" + westernDateText(southEnd) + "）まで";
            appendNote(row.note, south);
        }
    }
    return row;
}

std::string isoDate(data::CivilDate d) {
    std::string text;
    appendNumber(text, d.year, 4);
    text += '-';
    appendNumber(text, d.month, 2);
    text += '-';
    appendNumber(text, d.day, 2);
    return text;
}

// The fields of one day, in the order of the columns: era year, lunisolar year, month, leap,
// day, Gregorian, Julian.
void fillDay(std::string* fields, const EraDay& day) {
    // `fields` must point at the first of seven consecutive columns; the Julian one stays empty
    // from the reform on.
    fields[0] = numberText(day.eraYear);
    fields[1] = numberText(day.lunarYear);
    fields[2] = numberText(day.month);
    fields[3] = day.leap ? "1" : "0";
    fields[4] = numberText(day.day);
    fields[5] = isoDate(day.gregorian);
    if (day.julian) fields[6] = isoDate(*day.julian);
}

constexpr std::size_t columnOf(std::string_view name) {
    for (std::size_t i = 0; i < eraColumns.size(); ++i)
        if (eraColumns[i] == name) return i;
    // An unknown name gives 21, one past the last index, so the names used in eraFields must match
    // eraColumns exactly.
    return eraColumns.size();
}
static_assert(columnOf("first_julian") - columnOf("first_era_year") == 6 && columnOf("last_julian") - columnOf("last_era_year") == 6);

// "大化元年6月19日（グレゴリオ暦 645年7月20日（ユリウス暦 7月17日））"
void appendDay(std::string& text, std::string_view era, const EraDay& day) {
    appendEraDate(text, era, day.eraYear, day.month, day.leap, day.day);
    text += "（" + westernDateText(day.days) + "）";
}

}  // namespace

const std::vector<EraRow>& eraTable() {
    static const std::vector<EraRow> rows = [] {
        std::vector<EraRow> all;
        // Nameless starts are skipped, so a row's index is not its index in eraStarts; row.start
        // leads back to it.
        for (std::size_t i = 0; i < eraStarts.size(); ++i)
            if (!eraStarts[i].name.empty()) all.push_back(rowOf(i));
        return all;
    }();
    return rows;
}

std::string_view lineName(data::EraLine line) {
    switch (line) {
        case data::EraLine::main: return "main";
        case data::EraLine::north: return "north";
        case data::EraLine::south: return "south";
    }
    return {};
}

std::array<std::string, eraColumns.size()> eraFields(const EraRow& row) {
    std::array<std::string, eraColumns.size()> fields;
    const data::EraStart& s = *row.start;
    fields[columnOf("era")] = s.name;
    fields[columnOf("reading")] = s.reading;
    fields[columnOf("reading_latin")] = row.latin;
    fields[columnOf("court")] = lineName(s.line);
    fillDay(&fields[columnOf("first_era_year")], row.first);
    if (row.last) fillDay(&fields[columnOf("last_era_year")], *row.last);
    if (const auto years = row.years()) fields[columnOf("years")] = numberText(*years);
    fields[columnOf("calendar_system")] = row.calendarSystem;
    fields[columnOf("note")] = row.note;
    return fields;
}

std::string eraRowText(const EraRow& row) {
    const data::EraStart& s = *row.start;
    std::string text(s.name);
    if (!s.reading.empty()) text += "（" + std::string(s.reading) + "、" + row.latin + "）";
    if (s.line != data::EraLine::main) text += courtMark(courtOf(s.line));
    text += ": ";
    appendDay(text, s.name, row.first);
    text += "から";
    // An era still in force ends the phrase at から. years() has a value exactly when row.last does,
    // so it is read here without a test.
    if (row.last) {
        appendDay(text, s.name, *row.last);
        text += "まで（全" + numberText(*row.years()) + "年）";
    }
    if (!row.calendarSystem.empty()) {
        text += "、";
        text += row.calendarSystem;
    }
    if (!row.note.empty()) text += "。" + row.note;
    return text;
}

}  // namespace nurukata::model
