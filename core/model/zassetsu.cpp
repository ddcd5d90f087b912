#include "model/zassetsu.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "data/tenpouterms.h"
#include "model/daynotetexts.h"
#include "model/meanterms.h"
#include "model/notescalendar.h"
#include "model/solarterms.h"

namespace nurukata::model {

namespace {

namespace texts = daynotetexts;
using data::TermSystem;

constexpr int risshunIndex = 3;
constexpr int nextRisshunIndex = data::termsInYear + risshunIndex;
constexpr int shunbunIndex = 6;
constexpr int boshuIndex = 11;
constexpr int geshiIndex = 12;
constexpr int shuubunIndex = 18;

constexpr int stemOf(long days) { return notescalendar::cycleIndexOf(days) % 10; }

// The first day after a lunisolar year, as far as the notes go.
long endOf(int lunarYear) {
    return lunarYear < notescalendar::lastYear ? notescalendar::newYearOf(lunarYear + 1) : data::lastLunisolarDay + 1;
}

// Returns: the day of a moment moved by num/den of the year (whose length is `yearTicks` in the
// moment's parts), exactly; and with `plus`/`per` of a day more.
long dayAfterFraction(const TermMoment& m, std::int64_t yearTicks, int num, int den, std::int64_t plus = 0, std::int64_t per = 1) {
    const std::int64_t ticks = (m.part * den + num * yearTicks) * per + plus * m.perDay * den;
    return m.days + static_cast<long>(data::floorDiv(ticks, m.perDay * den * per));
}

// --- the rules, for the list of `list` as the calendar of a lunar year reckoned it -----------

// 天保暦's moment of a longitude of data::tenpouZassetsuLongitudes in a list.
long tenpouDayOf(int list, std::size_t longitude) {
    return data::tenpouZassetsuMoments[static_cast<std::size_t>(list - data::firstTrueList)][longitude].days;
}

// The day a term is shown on, reckoned by the system of a lunar year: its own, or, where that
// falls after the year, the next year's, whose page shows it.
long shownTermDay(TermSystem system, int list, int index, int lunarYear) {
    const long own = termDay(system, list, index);
    if (lunarYear == data::lastYear || own < endOf(lunarYear)) return own;
    return termDay(data::termSystemOf(lunarYear + 1), list, index);
}

// The 土用 before a 四立 (term `index`: 3 立春, 9 立夏, 15 立秋, 21 立冬), to the day before the 四立 shown.
ZassetsuEvent doyou(TermSystem system, int list, int index, int lunarYear) {
    constexpr Season seasons[] = {Season::winter, Season::spring, Season::summer, Season::autumn};
    constexpr std::size_t longitudes[] = {0, 1, 3, 4};  // of data::tenpouZassetsuLongitudes
    const auto quarter = static_cast<std::size_t>(index / 6);
    ZassetsuEvent e{Zassetsu::doyou, seasons[quarter], 0, shownTermDay(system, list, index, lunarYear) - 1};
    if (system == TermSystem::tenpou) {
        e.first = tenpouDayOf(list, longitudes[quarter]);
        e.doubt = ZassetsuDoubt::sunUnchecked;
        return e;
    }
    const TermMoment risshi = meanterms::termMoment(system, list, index);
    const std::int64_t yearTicks = meanterms::meanYearOf(system, list).termTicks * data::termsInYear;
    e.first = dayAfterFraction(risshi, yearTicks, -1, data::doyouFractionOfYear);
    if (lunarYear <= data::lastDoyouOtherReadingYear) {
        const long other = dayAfterFraction(risshi, yearTicks, -1, data::doyouFractionOfYear, data::doyouOtherReadingNumerator,
                                            data::doyouOtherReadingDenominator);
        if (other != e.first) {
            e.doubt = ZassetsuDoubt::otherReading;
            e.otherDay = other;
        }
    }
    return e;
}

ZassetsuEvent hangesho(TermSystem system, int list) {
    long day = 0;
    if (system == TermSystem::tenpou) {
        day = tenpouDayOf(list, 2);
    } else {
        const std::int64_t yearTicks = meanterms::meanYearOf(system, list).termTicks * data::termsInYear;
        day = dayAfterFraction(meanterms::termMoment(system, list, geshiIndex), yearTicks, 1, data::hangeshoFractionOfYear);
    }
    return {Zassetsu::hangesho, Season::none, day, day};
}

// The three days counted from the 分 (the 分 the first) without the 没日 among them: the other
// reading of 彼岸's 入り under 宣明暦.
long thirdDayWithoutBotsunichi(int lunarYear, long bun) {
    long day = bun;
    for (int counted = meanterms::isBotsunichi(lunarYear, day) ? 0 : 1; counted < 3;)
        if (!meanterms::isBotsunichi(lunarYear, ++day)) ++counted;
    return day;
}

ZassetsuEvent higan(TermSystem system, int lunarYear, Season season) {
    std::size_t r = data::higanRules.size() - 1;
    while (r > 0 && data::higanRules[r].fromLunarYear > lunarYear) --r;
    const data::HiganRule& rule = data::higanRules[r];
    const long bun = termDay(system, lunarYear, season == Season::spring ? shunbunIndex : shuubunIndex);
    const long entry = bun + (season == Season::spring ? rule.springEntry : rule.autumnEntry);
    ZassetsuEvent e{Zassetsu::higan, season, entry, entry + data::higanDays - 1};
    if (system == TermSystem::senmyou) {
        const long other = thirdDayWithoutBotsunichi(lunarYear, bun);
        if (other != entry) {
            e.doubt = ZassetsuDoubt::botsunichiSkipped;
            e.otherDay = other;
        }
    }
    return e;
}

// The first 壬 day from `from` on.
long mizunoeFrom(long from) { return from + (data::mizunoeStem - stemOf(from) + 10) % 10; }

ZassetsuEvent nyubai(TermSystem system, int lunarYear) {
    const long boshu = termDay(system, lunarYear, boshuIndex);
    const bool counted = lunarYear >= data::firstNyubaiCountingBoshu;
    const long day = mizunoeFrom(counted ? boshu : boshu + 1);
    ZassetsuEvent e{Zassetsu::nyubai, Season::none, day, day};
    if (stemOf(boshu) == data::mizunoeStem) {
        e.doubt = ZassetsuDoubt::boshuCounted;
        e.otherDay = counted ? mizunoeFrom(boshu + 1) : boshu;
    }
    return e;
}

ZassetsuEvent shanichi(TermSystem system, int lunarYear, Season season) {
    const long bun = termDay(system, lunarYear, season == Season::spring ? shunbunIndex : shuubunIndex);
    const int k = (stemOf(bun) - data::tsuchinoeStem + 10) % 10;  // days since the 戊 before: [0, 9]
    const long day = k <= 5 ? bun - k : bun + 10 - k;              // of two equally near (k = 5), the earlier
    ZassetsuEvent e{Zassetsu::shanichi, season, day, day};
    if (k == 5 && lunarYear < data::firstShanichiTieYear) {
        e.doubt = ZassetsuDoubt::tieUnsourced;
        e.otherDay = bun + 5;
    }
    return e;
}

ZassetsuEvent countedFromRisshun(Zassetsu kind, int count, int lunarYear) {
    const long risshun = risshunCountedIn(lunarYear), own = termDaysOf(lunarYear)[risshunIndex];
    ZassetsuEvent e{kind, Season::none, risshun + count - 1, risshun + count - 1};
    if (risshun != own) {
        e.doubt = ZassetsuDoubt::risshunOfOther;
        e.otherDay = own + count - 1;
    }
    return e;
}

// The 立春 shown on the page of a lunar year: its list's on or after New Year, and the next
// list's before the year's end; and on the first day of the next page. 節分 is the day before.
void addSetsubun(std::vector<ZassetsuEvent>& events, int lunarYear, long first, long end) {
    const TermSystem system = data::termSystemOf(lunarYear);
    const auto add = [&](int list, long risshun) {
        if (list >= data::firstSetsubunList && risshun - 1 >= first && risshun - 1 < end)
            events.push_back({Zassetsu::setsubun, Season::none, risshun - 1, risshun - 1});
    };
    if (const long own = termDay(system, lunarYear, risshunIndex); own >= first) add(lunarYear, own);
    if (const long next = termDay(system, lunarYear, nextRisshunIndex); next < end) add(lunarYear + 1, next);
    if (lunarYear < data::lastYear) {
        const long nextPage = termDay(data::termSystemOf(lunarYear + 1), lunarYear + 1, risshunIndex);
        if (nextPage == end) add(lunarYear + 1, nextPage);
    }
}

std::vector<ZassetsuEvent> reckonYear(int lunarYear) {
    const TermSystem system = data::termSystemOf(lunarYear);
    const long first = notescalendar::newYearOf(lunarYear), end = endOf(lunarYear);
    std::vector<ZassetsuEvent> events;
    for (const int list : {lunarYear, lunarYear + 1})
        for (const int index : {3, 9, 15, 21}) events.push_back(doyou(system, list, index, lunarYear));
    for (const Season season : {Season::spring, Season::autumn}) {
        if (zassetsuPrinted(Zassetsu::higan, lunarYear)) events.push_back(higan(system, lunarYear, season));
        events.push_back(shanichi(system, lunarYear, season));
    }
    if (zassetsuPrinted(Zassetsu::nyubai, lunarYear)) events.push_back(nyubai(system, lunarYear));
    if (zassetsuPrinted(Zassetsu::hangesho, lunarYear)) events.push_back(hangesho(system, lunarYear));
    if (zassetsuPrinted(Zassetsu::hachijuhachiya, lunarYear)) {
        events.push_back(countedFromRisshun(Zassetsu::hachijuhachiya, 88, lunarYear));
        events.push_back(countedFromRisshun(Zassetsu::nihyakutoka, 210, lunarYear));
    }
    std::erase_if(events, [&](const ZassetsuEvent& e) { return e.first < first || e.first >= end; });
    addSetsubun(events, lunarYear, first, end);
    std::stable_sort(events.begin(), events.end(), [](const ZassetsuEvent& a, const ZassetsuEvent& b) { return a.first < b.first; });
    return events;
}

// Every year's, laid out at the first call: a flat table, where each year's run begins, and the
// most days any one spans (a 土用's), which bounds the search for those that hold a day.
// Which days of each year a 雑節 holds, a bit for each day from New Year: most days hold none,
// and are known so at once.
constexpr std::size_t daysInLongestYear = 385;
using DaysHeld = std::array<std::uint64_t, (daysInLongestYear + 63) / 64>;

struct AllYears {
    std::vector<ZassetsuEvent> events;
    std::array<std::size_t, data::lastYear - data::firstYear + 2> starts{};
    long longest = 0;
    std::vector<DaysHeld> held;  // by year
};
const AllYears& allYears() {
    static const AllYears all = [] {
        AllYears a;
        a.held.resize(data::lastYear - data::firstYear + 1);
        for (int y = data::firstYear; y <= data::lastYear; ++y) {
            a.starts[static_cast<std::size_t>(y - data::firstYear)] = a.events.size();
            const std::vector<ZassetsuEvent> year = reckonYear(y);
            a.events.insert(a.events.end(), year.begin(), year.end());
            for (const ZassetsuEvent& e : year) {
                a.longest = std::max(a.longest, e.last - e.first + 1);
                for (long d = e.first; d <= e.last && d <= data::lastLunisolarDay; ++d) {
                    const int of = *notescalendar::lunarYearOf(d);
                    const auto bit = static_cast<std::size_t>(d - notescalendar::newYearOf(of));
                    a.held[static_cast<std::size_t>(of - data::firstYear)][bit / 64] |= std::uint64_t{1} << (bit % 64);
                }
            }
        }
        a.starts.back() = a.events.size();
        return a;
    }();
    return all;
}

}  // namespace

std::span<const ZassetsuEvent> zassetsuOf(int lunarYear) {
    const AllYears& all = allYears();
    const auto i = static_cast<std::size_t>(lunarYear - data::firstYear);
    return std::span(all.events).subspan(all.starts[i], all.starts[i + 1] - all.starts[i]);
}

// The converter asks on every line: most days hold no 雑節, which their bit says; for the others,
// the events are in the order of their first days, so those that may hold the day are the few
// that begin within the longest span before it, found by a search; the year before adds only a
// 土用 that runs on into the year.
ZassetsuOnADay zassetsuOn(int lunarYear, long days) {
    const AllYears& all = allYears();
    ZassetsuOnADay found{};
    const auto bit = static_cast<std::size_t>(days - notescalendar::newYearOf(lunarYear));
    if ((all.held[static_cast<std::size_t>(lunarYear - data::firstYear)][bit / 64] >> (bit % 64) & 1) == 0) return found;
    std::size_t held = 0;
    const auto from = [&](int year) {
        const auto i = static_cast<std::size_t>(year - data::firstYear);
        const auto first = all.events.begin() + static_cast<std::ptrdiff_t>(all.starts[i]);
        const auto end = all.events.begin() + static_cast<std::ptrdiff_t>(all.starts[i + 1]);
        auto at = std::upper_bound(first, end, days, [](long d, const ZassetsuEvent& e) { return d < e.first; });
        while (at != first && std::prev(at)->first > days - all.longest) --at;
        for (; at != end && at->first <= days; ++at)
            if (days <= at->last && held < found.size()) found[held++] = &*at;
    };
    if (lunarYear > data::firstYear) from(lunarYear - 1);
    from(lunarYear);
    return found;
}

long risshunCountedIn(int lunarYear) {
    const long own = termDaysOf(lunarYear)[risshunIndex];
    if (lunarYear == data::firstYear) return own;
    const long shown = termDaysOf(lunarYear - 1)[nextRisshunIndex];
    return shown != own && shown < notescalendar::newYearOf(lunarYear) ? shown : own;
}

std::span<const data::PrintedYears> zassetsuPrintedYears(Zassetsu kind) {
    switch (kind) {
        case Zassetsu::hachijuhachiya:
        case Zassetsu::nihyakutoka: return data::hachijuhachiyaYears;
        case Zassetsu::nyubai: return data::nyubaiYears;
        case Zassetsu::hangesho: return data::hangeshoYears;
        case Zassetsu::higan: return data::higanYears;
        case Zassetsu::setsubun: return data::setsubunYears;
        case Zassetsu::doyou:
        case Zassetsu::shanichi:
        case Zassetsu::none: break;
    }
    return data::everyYear;
}

bool zassetsuPrinted(Zassetsu kind, int lunarYear) {
    const auto years = zassetsuPrintedYears(kind);
    return std::any_of(years.begin(), years.end(), [&](const data::PrintedYears& p) { return p.from <= lunarYear && lunarYear <= p.to; });
}

std::optional<ZassetsuName> zassetsuNamed(std::string_view name) {
    for (const ZassetsuName& n : zassetsuNames)
        if (n.name == name) return n;
    return std::nullopt;
}

std::vector<const ZassetsuEvent*> zassetsuBetween(const ZassetsuName& name, long first, long end) {
    first = std::max(first, notescalendar::firstDay);
    end = std::min(end, data::lastLunisolarDay + 1);
    std::vector<const ZassetsuEvent*> found;
    if (first >= end) return found;
    for (int year = *notescalendar::lunarYearOf(first); year <= *notescalendar::lunarYearOf(end - 1); ++year)
        for (const ZassetsuEvent& e : zassetsuOf(year))
            if (e.kind == name.kind && (name.season == Season::none || e.season == name.season) && e.first >= first && e.first < end)
                found.push_back(&e);
    return found;
}

// The names by kind and season, looked up rather than searched: the converter names a 雑節 on
// nearly every fourth day.
constexpr auto namesByKind = [] {
    std::array<std::array<std::string_view, 5>, 9> names{};
    for (const ZassetsuName& n : zassetsuNames) names[static_cast<std::size_t>(n.kind)][static_cast<std::size_t>(n.season)] = n.name;
    return names;
}();
static_assert(namesByKind[static_cast<std::size_t>(Zassetsu::doyou)][static_cast<std::size_t>(Season::summer)] == "夏土用");

std::string_view zassetsuName(const ZassetsuEvent& e) {
    return namesByKind[static_cast<std::size_t>(e.kind)][static_cast<std::size_t>(e.season)];
}

void appendZassetsuDayText(std::string& text, const ZassetsuEvent& e, int day) {
    text += zassetsuName(e);
    const bool counted = e.kind == Zassetsu::doyou || e.kind == Zassetsu::higan;
    if (!counted) return;
    if (day == 1) {
        text += texts::entry;
    } else if (e.kind == Zassetsu::higan && day == (data::higanDays + 1) / 2) {
        text += texts::middleDay;
    } else if (e.kind == Zassetsu::higan && day == data::higanDays) {
        text += texts::lastDay;
    } else {
        char digits[4];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), day).ptr;
        text.append(digits, end);
        text += texts::nthDay;
    }
}

std::string zassetsuDayText(const ZassetsuEvent& e, int day) {
    std::string text;
    appendZassetsuDayText(text, e, day);
    return text;
}

std::optional<std::string> zassetsuDoubtText(const ZassetsuEvent& e) {
    const auto other = [&](std::string_view reading) { return std::string(reading) + relativeDayText(e.otherDay, e.first); };
    switch (e.doubt) {
        case ZassetsuDoubt::otherReading: return other(texts::otherReading);
        case ZassetsuDoubt::sunUnchecked: return std::string(texts::sunUnchecked);
        case ZassetsuDoubt::botsunichiSkipped: return other(texts::botsunichiSkipped);
        case ZassetsuDoubt::boshuCounted:
            return other(e.otherDay < e.first ? texts::boshuCountedIn : texts::boshuNotCounted);
        case ZassetsuDoubt::tieUnsourced: return other(texts::tieUnsourced);
        case ZassetsuDoubt::risshunOfOther: {
            const int year = *notescalendar::lunarYearOf(e.first);
            return std::string(data::nameOf(data::termSystemOf(year - 1))) + std::string(texts::risshunCountedFrom) +
                   std::string(texts::separator) + std::string(data::nameOf(data::termSystemOf(year))) +
                   std::string(texts::risshunOtherwise) + relativeDayText(e.otherDay, e.first);
        }
        case ZassetsuDoubt::none: break;
    }
    return std::nullopt;
}

}  // namespace nurukata::model
