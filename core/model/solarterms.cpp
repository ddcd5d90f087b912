#include "model/solarterms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "data/tenpouterms.h"

#include "model/daynotetexts.h"
#include "model/notescalendar.h"
#include "model/truesun.h"

namespace nurukata::model {

namespace {

namespace texts = daynotetexts;
using data::TermSystem;

constexpr std::int64_t secondsPerDay = 86400;

// --- the mean sun against the true one, each list when first asked ---------------------------

constexpr int lastMeanList = data::firstTrueSunYear - 1;

double computeSolsticeLag(int listYear) {
    const TermMoment mean = termMoment(data::termSystemOf(listYear), listYear, 0);
    // The mean solstice is a guess within a few days of the true one: its JDN at noon, as UT.
    const double guess = static_cast<double>(notescalendar::jdnOf(mean.days));
    const truesun::KyotoMoment sun = truesun::momentOfLongitude(data::termLongitude(0), guess);
    return static_cast<double>(mean.days - sun.days) + mean.fraction() - sun.seconds / static_cast<double>(secondsPerDay);
}

// A term of a list as (list year, index 0..23): index 24 and on belong to the next list.
struct TermRef {
    int listYear;
    int index;
};
constexpr TermRef normalized(int listYear, int index) { return {listYear + index / data::termsInYear, index % data::termsInYear}; }

// The day the issued calendars give a term of 天保暦 where it differs from the theory's.
constexpr std::optional<long> issuedDayOf(TermRef t) {
    for (const data::IssuedTermDay& d : data::issuedTermDays)
        if (d.listYear == t.listYear && d.index == t.index) return data::daysFromCivil(d.issued);
    return std::nullopt;
}

// 天保暦's moments, by the true sun (data/tenpouterms.h). Preconditions: the list is 1844..1873.
constexpr const data::TrueTermMoment& trueMoment(TermRef t) {
    return data::tenpouTermMoments[static_cast<std::size_t>(t.listYear - data::firstTrueList)][static_cast<std::size_t>(t.index)];
}

const data::TermException* exceptionOf(TermRef t) {
    for (const data::TermException& e : data::termExceptions)
        if (e.listYear == t.listYear && e.index == t.index) return &e;
    return nullptr;
}

// The days by which the issued calendar moved a term of the mean sun by hand (1202's 冬至, 1281's
// 秋分), by the list's own system; 0 for every other.
constexpr int handShiftOf(TermSystem system, TermRef t) {
    if (t.listYear > data::lastYear || system != data::termSystemOf(t.listYear)) return 0;
    for (const data::TermException& e : data::termExceptions)
        if (e.listYear == t.listYear && e.index == t.index) return e.issuedShift;
    return 0;
}

// Returns: termDay, by its rules.
constexpr long computedTermDay(TermSystem system, int listYear, int index) {
    const TermRef ref = normalized(listYear, index);
    if (system != TermSystem::tenpou) return meanterms::termMoment(system, listYear, index).days + handShiftOf(system, ref);
    return issuedDayOf(ref).value_or(trueMoment(ref).days);
}

// termDays[y - firstYear][k]: the day of term k of the list of lunar year y by the system of y,
// for every k that a day of the year can ask for (a year of 13 months runs into the next list's
// 大寒, k = 26), laid out at compile time: the converter asks for several on every line.
constexpr int tabledTerms = std::tuple_size_v<YearTermDays>;
constexpr auto termDays = [] {
    std::array<YearTermDays, data::lastYear - data::firstYear + 1> days{};
    for (int y = data::firstYear; y <= data::lastYear; ++y) {
        auto& row = days[static_cast<std::size_t>(y - data::firstYear)];
        if (y >= data::firstTrueSunYear) {
            for (int k = 0; k < tabledTerms; ++k) row[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(computedTermDay(TermSystem::tenpou, y, k));
            continue;
        }
        // The mean sun steps evenly from the year's 冬至: one step after another.
        const meanterms::MeanYear& mean = meanterms::meanYears[static_cast<std::size_t>(y - data::kijun)];
        TermMoment at = mean.solstice;
        for (int k = 0; k < tabledTerms; ++k, at = meanterms::after(at, mean.termTicks)) row[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(at.days);
        // The terms the issued calendar moved by hand, where the row holds them by their list's own system.
        for (const data::TermException& e : data::termExceptions) {
            const int k = e.index + (e.listYear - y) * data::termsInYear;
            if (e.issuedShift != 0 && k >= 0 && k < tabledTerms && data::termSystemOf(e.listYear) == data::termSystemOf(y))
                row[static_cast<std::size_t>(k)] += e.issuedShift;
        }
    }
    return days;
}();
static_assert(termDays[1848 - data::firstYear][3] == data::daysFromCivil(1848, 2, 5), "立春 of 1848, as issued");
static_assert(termDays[1650 - data::firstYear][0] == data::daysFromCivil(1649, 12, 23), "宣明暦's 冬至 of 1650");
static_assert(termDays[1203 - data::firstYear][0] == data::daysFromCivil(1202, 12, 23) &&
                  termDays[1202 - data::firstYear][24] == data::daysFromCivil(1202, 12, 23),
              "the 朔旦冬至 of 建仁2年11月1日, as issued");

// The changeover in doubt about a term, or nothing: the one of the month its day falls in, if the
// term is of the lists it covers.
const data::TermChangeover* changeoverOf(TermRef t, long days) {
    const auto date = notescalendar::lunarDateOf(days);
    if (!date) return nullptr;
    const data::TermChangeover* c = data::changeoverOf(date->year, date->month);
    if (c == nullptr || (c->nextListOnly && t.listYear != c->lunarYear + 1)) return nullptr;
    return c;
}

const data::EpochDoubt* epochDoubtOf(TermRef t) {
    for (const data::EpochDoubt& e : data::epochDoubts)
        if (e.listYear == t.listYear && e.index == t.index) return &e;
    return nullptr;
}

bool isNearMidnight(const TermMoment& m) {
    const std::int64_t margin = data::nearMidnightSeconds * m.perDay / secondsPerDay;
    return m.part < margin || m.part >= m.perDay - margin;
}

SolarTerm makeTerm(TermSystem system, int listYear, int index) {
    const TermRef ref = normalized(listYear, index);
    SolarTerm term{ref.listYear, ref.index, 0, termMoment(system, ref.listYear, ref.index), system, std::nullopt};
    term.days = termDay(system, ref.listYear, ref.index);
    term.issued = term.days != term.moment.days;
    if (system == TermSystem::tenpou) term.nearMidnight = isNearMidnight(term.moment);
    term.exception = exceptionOf(ref);
    if (system == data::termSystemOf(ref.listYear)) term.epochDoubt = epochDoubtOf(ref);
    if (const data::TermChangeover* c = changeoverOf(ref, term.days)) {
        // The other of the two systems: the term may be the alternative's own (1684's winter).
        const TermSystem other = system == c->alternative ? data::termSystemOf(c->lunarYear) : c->alternative;
        term.changeover = OtherReckoning{other, termDay(other, ref.listYear, ref.index), c->provisional};
    }
    return term;
}

// The first day after a lunisolar year, as far as the notes go.
long endOf(int lunarYear) {
    return lunarYear < notescalendar::lastYear ? notescalendar::newYearOf(lunarYear + 1) : data::lastLunisolarDay + 1;
}

// --- texts ----------------------------------------------------------------------------------

// "正月", "2月", "12月".
std::string monthName(int month) {
    return month == 1 ? std::string(texts::firstMonth) : std::to_string(month) + std::string(texts::monthSuffix);
}

// The month whose 節 or 中 a term is: 立春 正月節, 雨水 正月中, 冬至 11月中, 小寒 12月節.
int monthOfTerm(int index) { return ((index - (data::isChuki(index) ? 4 : 3)) / 2 + 12) % 12 + 1; }

// "翌日（8月1日）": a day relative to another, with its lunisolar date.
std::string relativeDayWithDate(long days, long from) {
    std::string text = relativeDayText(days, from);
    if (const auto date = notescalendar::lunarDateOf(days))
        text += std::string(texts::open) + notescalendar::monthDayText(date->month, date->leap, date->day) + std::string(texts::close);
    return text;
}

// "朔旦冬至とするため、計算上の前日（閏10月29日）から移した": for a term moved by hand, the computed day.
std::string exceptionText(const SolarTerm& term) {
    switch (term.exception->kind) {
        case data::TermExceptionKind::movedMonthStart: return std::string(texts::movedMonthStart);
        case data::TermExceptionKind::sakutanToji:
            return std::string(texts::sakutanToji) + relativeDayWithDate(term.moment.days, term.days) + std::string(texts::movedFrom);
        case data::TermExceptionKind::movedEquinox:
            return std::string(texts::movedEquinox) + relativeDayWithDate(term.moment.days, term.days) + std::string(texts::movedFrom);
        case data::TermExceptionKind::leapError: return std::string(texts::leapError);
    }
    return {};
}

// "頒暦の日付による（計算上は前日の23時57分）".
std::string issuedText(const SolarTerm& term) {
    const std::int64_t minutesOfDay = term.moment.part * 24 * 60 / term.moment.perDay;
    return std::string(texts::issuedDay) + relativeDayText(term.moment.days, term.days) + std::string(texts::ofTime) +
           std::to_string(minutesOfDay / 60) + std::string(texts::hours) + std::to_string(minutesOfDay % 60) + std::string(texts::minutes) +
           std::string(texts::close);
}

// "、仮暦の宝暦癸酉暦では異なりうる", or nothing.
std::string provisionalText(std::string_view provisional) {
    if (provisional.empty()) return {};
    return std::string(texts::separator) + std::string(texts::provisional) + std::string(provisional) + std::string(texts::mayDiffer);
}

// "大衍暦では前日", "儀鳳暦でも同じ日".
std::string otherDayText(data::TermSystem other, long days, long from) {
    if (days == from) return std::string(data::nameOf(other)) + std::string(texts::alsoSameDay);
    return std::string(data::nameOf(other)) + std::string(texts::otherSystemGives) + relativeDayText(days, from);
}

std::string changeoverText(const SolarTerm& term) {
    return std::string(texts::changeover) + std::string(texts::open) +
           otherDayText(term.changeover->system, term.changeover->days, term.days) + provisionalText(term.changeover->provisional) +
           std::string(texts::close);
}

// "計算上は日付の境目に近い（仮暦の貞享乙丑暦では前日）".
std::string epochDoubtText(const SolarTerm& term) {
    return std::string(texts::nearMidnight) + std::string(texts::open) + std::string(texts::provisional) +
           std::string(term.epochDoubt->provisional) + std::string(texts::otherSystemGives) +
           relativeDayText(term.days + term.epochDoubt->provisionalShift, term.days) + std::string(texts::close);
}

// "大衍暦では処暑、小寒が前日、ほかは同じ日", "大衍暦でも同じ日": the other system's days of a list's
// terms in a changeover, those that differ by how far, in the list's order.
std::string otherSystemsDays(const std::vector<SolarTerm>& terms) {
    std::vector<long> shifts;  // the days by which the other system differs, as they first come
    for (const SolarTerm& t : terms)
        if (t.changeover && std::find(shifts.begin(), shifts.end(), t.changeover->days - t.days) == shifts.end())
            shifts.push_back(t.changeover->days - t.days);
    const OtherReckoning& other =
        *std::find_if(terms.begin(), terms.end(), [](const SolarTerm& t) { return t.changeover.has_value(); })->changeover;
    const std::string provisional = provisionalText(other.provisional);
    if (shifts == std::vector<long>{0}) return std::string(data::nameOf(other.system)) + std::string(texts::alsoSameDay) + provisional;
    std::string text = std::string(data::nameOf(other.system)) + std::string(texts::otherSystemGives);
    bool firstGroup = true;
    for (const long shift : shifts) {
        if (shift == 0) continue;
        if (!firstGroup) text += texts::separator;
        firstGroup = false;
        bool firstTerm = true;
        for (const SolarTerm& t : terms) {
            if (!t.changeover || t.changeover->days - t.days != shift) continue;
            if (!firstTerm) text += texts::separator;
            firstTerm = false;
            text += termName(t);
        }
        text += std::string(texts::subject) + relativeDayText(shift, 0);
    }
    if (std::find(shifts.begin(), shifts.end(), 0L) != shifts.end()) text += std::string(texts::separator) + std::string(texts::othersSameDay);
    return text + provisional;
}

// "改暦期で暦法が定かでない", and where the doubt begins within the year's terms: "（冬至から）".
std::string changeoverHeading(const std::vector<SolarTerm>& terms) {
    std::string heading(texts::changeover);
    if (terms.front().changeover) return heading;
    const SolarTerm& first = *std::find_if(terms.begin(), terms.end(), [](const SolarTerm& t) { return t.changeover.has_value(); });
    return heading + std::string(texts::open) + std::string(termName(first)) + std::string(texts::from) + std::string(texts::close);
}

}  // namespace

TermMoment termMoment(TermSystem system, int listYear, int index) {
    if (system != TermSystem::tenpou) return meanterms::termMoment(system, listYear, index);
    const data::TrueTermMoment& m = trueMoment(normalized(listYear, index));
    return {m.days, m.seconds, secondsPerDay};
}

const YearTermDays& termDaysOf(int lunarYear) { return termDays[static_cast<std::size_t>(lunarYear - data::firstYear)]; }

// The days since the 冬至 counted in mean terms are within one of the last term's index (the true
// sun strays from the mean by two days at most), so the last is one of three: counted, not
// searched, since nearly every day asks and a search's end is a branch mispredicted.
int lastTermOnOrBefore(const YearTermDays& terms, long days) {
    const int estimate = static_cast<int>((days - terms[0]) * data::termsInYear / 365);
    const int first = std::clamp(estimate - 1, 0, tabledTerms - 3);
    int k = first;
    for (int next = first + 1; next <= first + 2; ++next) k += terms[static_cast<std::size_t>(next)] <= days ? 1 : 0;
    return k;
}

long termDay(TermSystem system, int listYear, int index) {
    if (listYear >= data::firstYear && listYear <= data::lastYear && index >= 0 && index < tabledTerms &&
        system == data::termSystemOf(listYear))
        return termDays[static_cast<std::size_t>(listYear - data::firstYear)][static_cast<std::size_t>(index)];
    return computedTermDay(system, listYear, index);
}

std::vector<SolarTerm> termsWithin(int lunarYear) {
    const TermSystem system = data::termSystemOf(lunarYear);
    const long first = notescalendar::newYearOf(lunarYear), end = endOf(lunarYear);
    std::vector<SolarTerm> terms;
    // A year of 13 months runs from before its list's 立春 into the next list's 大寒 at most.
    for (int k = 0; k < data::termsInYear + 6; ++k) {
        const long day = termDay(system, lunarYear, k);
        if (day >= first && day < end) terms.push_back(makeTerm(system, lunarYear, k));
    }
    return terms;
}

std::vector<SolarTerm> solarTermsOf(int listYear) {
    const TermSystem system = data::termSystemOf(listYear);
    std::vector<SolarTerm> terms;
    for (int k = 0; k < data::termsInYear; ++k) terms.push_back(makeTerm(system, listYear, k));
    return terms;
}

// Every conversion asks it of its day: most days hold no term, and only the year is looked up.
std::optional<SolarTerm> solarTermOn(long days) {
    const auto year = notescalendar::lunarYearOf(days);
    if (!year) return std::nullopt;
    const YearTermDays& terms = termDaysOf(*year);
    const int k = lastTermOnOrBefore(terms, days);
    if (terms[static_cast<std::size_t>(k)] != days) return std::nullopt;
    return makeTerm(data::termSystemOf(*year), *year, k);
}

std::vector<long> termDaysBetween(long first, long end) {
    first = std::max(first, notescalendar::firstDay);
    end = std::min(end, data::lastLunisolarDay + 1);
    std::vector<long> days;
    if (first >= end) return days;
    // A day's term is its own lunar year's: each year's row gives the days within that year.
    for (int year = *notescalendar::lunarYearOf(first); year <= *notescalendar::lunarYearOf(end - 1); ++year) {
        const long from = std::max(first, notescalendar::newYearOf(year)), to = std::min(end, endOf(year));
        for (const std::int32_t day : termDaysOf(year))
            if (day >= from && day < to) days.push_back(day);
    }
    return days;
}

double solsticeLagDays(int listYear) {
    if (listYear > lastMeanList) return 0;
    constexpr std::size_t count = lastMeanList - data::firstYear + 1;
    static std::array<std::once_flag, count> computed;
    static std::array<double, count> lags;
    const auto i = static_cast<std::size_t>(listYear - data::firstYear);
    std::call_once(computed[i], [&] { lags[i] = computeSolsticeLag(listYear); });
    return lags[i];
}

std::string relativeDayText(long days, long from) {
    const long delta = days - from;
    if (delta == 0) return std::string(texts::sameDay);
    if (delta == -1) return std::string(texts::dayBefore);
    if (delta == 1) return std::string(texts::dayAfter);
    return std::to_string(delta < 0 ? -delta : delta) + std::string(delta < 0 ? texts::daysBefore : texts::daysAfter);
}

std::string_view termName(const SolarTerm& term) {
    if (term.index == data::termAt330 || term.index == data::termAt345) {
        std::size_t i = data::springTermNames.size() - 1;
        while (i > 0 && data::springTermNames[i].fromLunarYear > term.listYear) --i;
        return term.index == data::termAt330 ? data::springTermNames[i].at330 : data::springTermNames[i].at345;
    }
    return data::termNames[static_cast<std::size_t>(term.index)];
}

std::string termTitle(const SolarTerm& term) {
    return std::string(termName(term)) + std::string(texts::open) + monthName(monthOfTerm(term.index)) +
           std::string(term.chuki() ? texts::chu : texts::setsu) + std::string(texts::close);
}

std::vector<std::string> termDoubts(const SolarTerm& term) {
    std::vector<std::string> doubts;
    if (term.changeover) doubts.push_back(changeoverText(term));
    if (term.exception) doubts.push_back(exceptionText(term));
    if (term.issued && !term.exception)
        doubts.push_back(issuedText(term));
    else if (term.nearMidnight) doubts.emplace_back(texts::nearMidnight);
    if (term.epochDoubt) doubts.push_back(epochDoubtText(term));
    return doubts;
}

bool termDayInDoubt(const SolarTerm& term) {
    const bool otherDay = term.changeover && (term.changeover->days != term.days || !term.changeover->provisional.empty());
    return otherDay || term.exception != nullptr || term.issued || term.nearMidnight || term.epochDoubt != nullptr;
}

std::vector<std::string> termListDoubts(const std::vector<SolarTerm>& terms) {
    std::vector<std::string> lines;
    if (std::any_of(terms.begin(), terms.end(), [](const SolarTerm& t) { return t.changeover.has_value(); }))
        lines.push_back(changeoverHeading(terms) + std::string(texts::labelEnd) + otherSystemsDays(terms));
    for (const SolarTerm& term : terms) {
        std::vector<std::string> doubts = termDoubts(term);
        if (term.changeover) doubts.erase(doubts.begin());  // said above, for the whole list
        if (doubts.empty()) continue;
        const auto date = *notescalendar::lunarDateOf(term.days);
        std::string line = std::string(termName(term)) + std::string(texts::open) + notescalendar::monthDayText(date.month, date.leap, date.day) +
                           std::string(texts::close) + std::string(texts::labelEnd);
        for (std::size_t i = 0; i < doubts.size(); ++i) line += (i == 0 ? std::string() : std::string(texts::separator)) + doubts[i];
        lines.push_back(line);
    }
    return lines;
}

std::string termNote(const SolarTerm& term) {
    std::string note = termTitle(term);
    // Nearly every term is certain: its note is then its title, with no list of doubts made.
    if (!term.changeover && !termDayInDoubt(term)) return note;
    const std::vector<std::string> doubts = termDoubts(term);
    for (std::size_t i = 0; i < doubts.size(); ++i)
        note += std::string(i == 0 ? texts::open : texts::separator) + doubts[i] + (i + 1 == doubts.size() ? std::string(texts::close) : "");
    return note;
}

std::optional<std::string> solsticeLagNote(int listYear) {
    // Within half a day the day of a term is mostly the sun's own; the lag is given to a tenth.
    constexpr double noted = 0.5;
    const double lag = solsticeLagDays(listYear);
    if (std::fabs(lag) < noted) return std::nullopt;
    const long tenths = std::lround(std::fabs(lag) * 10);
    return std::string(data::nameOf(data::termSystemOf(listYear))) + std::string(texts::solsticeLag) + std::to_string(tenths / 10) + "." +
           std::to_string(tenths % 10) + std::string(lag < 0 ? texts::daysEarly : texts::daysLate);
}

}  // namespace nurukata::model
