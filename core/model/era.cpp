#include "model/era.h"

#include <algorithm>
#include <limits>
#include <map>

#include "data/calendar.h"
#include "data/kijun.h"
#include "model/calendar.h"
#include "model/eradays.h"
#include "model/texts.h"

namespace nurukata::model {

namespace {

using data::eraStarts;
using data::EraLine;

// True when a start belongs to the line of a court: the main line's starts belong to both.
bool inLine(const data::EraStart& start, Court court) {
    return start.line == EraLine::main || start.line == (court == Court::main ? EraLine::north : EraLine::south);
}

// startsBefore[y - kijun]: how many era starts fall before New Year of the lunisolar year y, for y
// in 698..1872. A day's start is then found among the few of its own year, without a search over
// all starts: the converter finds the era in force on every line.
constexpr auto startsBefore = [] {
    std::array<std::size_t, data::yearCount + 1> counts{};
    std::size_t n = 0;
    for (int y = data::firstYear; y <= data::lastYear; ++y) {
        while (n < eraStartDays.size() && eraStartDays[n] < newYearOf(y)) ++n;
        counts[static_cast<std::size_t>(y - data::kijun)] = n;
    }
    return counts;
}();

// The place of the last start of the court's line on or before `days`, or -1 before the first.
// Preconditions: `days` lies in the lunisolar year `lunarYear`, or after the lunisolar years in the
// Gregorian year `lunarYear`, whose few starts are found from the last lunisolar year's.
int startAt(long days, int lunarYear, Court court) {
    std::size_t after = startsBefore[static_cast<std::size_t>(std::min(lunarYear, data::lastYear) - data::kijun)];
    while (after < eraStartDays.size() && eraStartDays[after] <= days) ++after;
    for (auto i = static_cast<long>(after) - 1; i >= 0; --i)
        if (inLine(eraStarts[static_cast<std::size_t>(i)], court)) return static_cast<int>(i);
    return -1;
}

// The era in force on a day whose lunisolar year is known: a day's document date knows it, and
// the converter writes one on every line, so the year is not found again. Preconditions: `days`
// lies in `lunarYear` (after the lunisolar years, in that Gregorian year).
std::optional<EraInForce> eraInForceIn(long days, int lunarYear, Court court) {
    const int at = startAt(days, lunarYear, court);
    if (at < 0) return std::nullopt;
    const data::EraStart& start = eraStarts[static_cast<std::size_t>(at)];
    // From 1873 the year is a Gregorian one: 明治6年 begins on 1 January.
    const int year = isAfterLunisolarCalendar(days) ? data::civilFromDays(days).year : lunarYear;
    return EraInForce{&start, start.yearAtStart + year - start.lunarYear};
}

// The last day of the stretch that a start begins in a court's line: the day before the next
// start of that line, or the last day that dates are read for.
long stretchEnd(std::size_t at, Court court) {
    for (std::size_t i = at + 1; i < eraStarts.size(); ++i)
        if (inLine(eraStarts[i], court)) return eraStartDays[i] - 1;
    return data::lastGregorianDay;
}

// The era year of a stretch's last day. Before the calendar, where no era is found in force, it is
// counted from the lunisolar year of the start that ends the stretch, the main line's next: none
// of those starts falls on a New Year, so the day before it lies in the same year.
int lastYearOfStretch(std::size_t at, Court court, long end) {
    if (end >= data::firstDay) return eraInForce(end, court)->year;
    return eraStarts[at].yearAtStart + eraStarts[at + 1].lunarYear - eraStarts[at].lunarYear;
}

void appendDocumentDate(std::string& text, const DocumentDate& d) {
    appendEraDate(text, d.era.name(), d.era.year, d.month, d.leap, d.day);
}

std::vector<EraSpan> makeSpans() {
    std::vector<EraSpan> spans;
    // Where each name's span is: an era that resumes, or that both courts begin, has several starts.
    // The spans are made at the start of every run, before the first line is read, so each start
    // finds its name's span in a map rather than by a search of those made so far.
    std::map<std::string_view, std::size_t> placeOf;
    for (std::size_t i = 0; i < eraStarts.size(); ++i) {
        const data::EraStart& start = eraStarts[i];
        if (start.name.empty()) continue;  // the years without an era
        const auto [place, isNew] = placeOf.try_emplace(start.name, spans.size());
        if (isNew)
            spans.push_back({start.name, start.reading, start.lunarYear - start.yearAtStart + 1, eraStartDays[i],
                             std::numeric_limits<long>::min(), 0});
        EraSpan* const span = &spans[place->second];
        for (const Court court : {Court::main, Court::southern}) {
            if (!inLine(start, court)) continue;
            const Stretch stretch = stretchOf(i, court);
            if (stretch.lastDay < span->lastDay) continue;
            span->lastDay = stretch.lastDay;
            span->lastYear = stretch.lastYear;
        }
    }
    return spans;
}

}  // namespace

Stretch stretchOf(std::size_t at, Court court) {
    const long end = stretchEnd(at, court);
    return {end, lastYearOfStretch(at, court, end)};
}

std::optional<EraInForce> eraInForce(long days, Court court) {
    if (isBeyondLunisolarYears(days))
        return days > data::lastGregorianDay ? std::nullopt : eraInForceIn(days, data::civilFromDays(days).year, court);
    const auto lunarYear = lunisolarYearOf(days);
    if (!lunarYear) return std::nullopt;
    return eraInForceIn(days, *lunarYear, court);
}

namespace {

// The eras in force on a day in both lines, found once for the texts that name both.
struct BothCourts {
    EraInForce north, south;
    // Outside the split the two are one start: no need to compare its name with itself.
    bool differ() const { return north.start != south.start && north.name() != south.name(); }
};

// The days on which the two lines may differ: from the first start of a court's own to the next
// start of the main line after the last of them (応永, 1394).
struct SplitDays {
    long first, end;
};

constexpr SplitDays splitDays = [] {
    SplitDays split{0, 0};
    for (std::size_t i = 0; i < eraStarts.size(); ++i) {
        if (eraStarts[i].line == EraLine::main) {
            if (split.first != 0 && split.end == 0) split.end = eraStartDays[i];
        } else {
            if (split.first == 0) split.first = eraStartDays[i];
            split.end = 0;
        }
    }
    return split;
}();
static_assert(splitDays.first == data::daysFromCivil(1331, 9, 19) && splitDays.end == data::daysFromCivil(1394, 8, 10));

// Preconditions: `north` is the era in force on `days` in the main line.
BothCourts bothCourts(long days, const EraInForce& north) {
    if (days < splitDays.first || days >= splitDays.end) return {north, north};
    return {north, *eraInForce(days, Court::southern)};
}

std::optional<BothCourts> bothCourts(long days) {
    const auto north = eraInForce(days, Court::main);
    if (!north) return std::nullopt;
    return bothCourts(days, *north);
}

}  // namespace

bool courtsDiffer(long days) {
    const auto both = bothCourts(days);
    return both && both->differ();
}

std::string documentDateText(const DocumentDate& date) {
    std::string text;
    appendDocumentDate(text, date);
    return text;
}

namespace {

// The lunisolar date of a day, or after the lunisolar years its Gregorian one, as documentDate
// takes it.
std::optional<Day> datedDay(long days) {
    if (!isBeyondLunisolarYears(days)) return lunisolarDateOf(days);
    const auto day = gregorianDayOf(days);
    return day ? std::optional<Day>(day->lunisolar()) : std::nullopt;
}

}  // namespace

std::optional<DocumentDate> documentDate(long days, Court court) {
    const auto date = datedDay(days);
    if (!date) return std::nullopt;
    return documentDate(days, court, *date);
}

DocumentDate documentDate(long days, Court court, const Day& date) {
    const EraInForce era = *eraInForceIn(days, date.year, court);
    if (isAfterLunisolarCalendar(days)) {
        const data::CivilDate civil = data::civilFromDays(days);
        return DocumentDate{era, civil.month, false, civil.day};
    }
    return DocumentDate{era, date.month, date.leap, date.day};
}

std::string documentText(long days) {
    std::string text;
    text.reserve(64);
    if (const auto date = datedDay(days)) appendDocumentText(text, days, *date);
    return text;
}

DocumentDate appendDocumentText(std::string& text, long days, const Day& date) {
    const DocumentDate north = documentDate(days, Court::main, date);
    const BothCourts both = bothCourts(days, north.era);
    const auto appendNorth = [&](std::string& t) { appendDocumentDate(t, north); };
    if (!both.differ()) {
        appendNorth(text);
        return north;
    }
    appendBothCourts(text, appendNorth, [&](std::string& t) { appendDocumentDate(t, {both.south, north.month, north.leap, north.day}); });
    return north;
}

std::string documentYearText(long days) {
    std::string text;
    appendDocumentYear(text, days);
    return text;
}

void appendDocumentYear(std::string& text, long days) {
    const auto both = bothCourts(days);
    if (!both) return;
    const auto appendNorth = [&](std::string& t) { appendEraYear(t, both->north.name(), both->north.year); };
    if (!both->differ()) {
        appendNorth(text);
        return;
    }
    appendBothCourts(text, appendNorth, [&](std::string& t) { appendEraYear(t, both->south.name(), both->south.year); });
}


const std::string& gregorianYearText(int year) {
    // All of them, made on the first call: the converter gives one on each of its lines.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (int y = data::lastYear + 1; y <= data::lastGregorianYear; ++y) {
            const data::EraStart& start = *eraInForce(data::daysFromCivil(y, 12, 31), Court::main)->start;
            all.push_back(eraYearText(start.name, y - start.lunarYear + start.yearAtStart));
        }
        return all;
    }();
    static const std::string none;
    if (year <= data::lastYear || year > data::lastGregorianYear) return none;
    return texts[static_cast<std::size_t>(year - data::lastYear - 1)];
}

std::vector<EraChange> eraChangesIn(int lunarYear) {
    std::vector<EraChange> changes;
    const auto year = reckonedYear(lunarYear);
    if (!year) return changes;
    const long first = year->first, last = year->last;
    const auto from = std::lower_bound(eraStartDays.begin(), eraStartDays.end(), first) - eraStartDays.begin();
    for (auto i = static_cast<std::size_t>(from); i < eraStarts.size() && eraStartDays[i] <= last; ++i) {
        const long day = eraStartDays[i];
        const data::EraStart& start = eraStarts[i];
        const bool north = start.line != EraLine::south, south = start.line != EraLine::north;
        // Both courts changing to the same era on the same day (建武) is one change.
        if (!changes.empty() && changes.back().days == day && changes.back().start->name == start.name) {
            changes.back().north = changes.back().north || north;
            changes.back().south = changes.back().south || south;
            continue;
        }
        changes.push_back({&start, day, north, south});
    }
    return changes;
}

const std::vector<EraSpan>& eraSpans() {
    static const std::vector<EraSpan> spans = makeSpans();
    return spans;
}

const EraSpan* eraSpanNamed(std::string_view name) {
    // The spans by name, for a lookup by binary search: the reader asks once per date.
    static const std::vector<const EraSpan*> byName = [] {
        std::vector<const EraSpan*> index;
        for (const EraSpan& span : eraSpans()) index.push_back(&span);
        std::sort(index.begin(), index.end(), [](const EraSpan* a, const EraSpan* b) { return a->name < b->name; });
        return index;
    }();
    const auto at = std::lower_bound(byName.begin(), byName.end(), name, [](const EraSpan* s, std::string_view n) { return s->name < n; });
    return at != byName.end() && (*at)->name == name ? *at : nullptr;
}

const EraSpan& eraSpanOf(const data::EraStart& start) {
    // Each start's span, by its place in the table: a relative date takes the era in force on a
    // day, and reads on as that era's date.
    static const std::vector<const EraSpan*> ofStart = [] {
        std::vector<const EraSpan*> spans;
        for (const data::EraStart& each : eraStarts) spans.push_back(each.name.empty() ? nullptr : eraSpanNamed(each.name));
        return spans;
    }();
    return *ofStart[static_cast<std::size_t>(&start - eraStarts.data())];
}

}  // namespace nurukata::model
