#pragma once
// The mean sun (平気), exactly: where each system before 天保暦 placed the terms of a lunisolar
// year, in whole parts of a day (the Tang-line systems) or in exact decimal fractions (the Edo
// systems), so that a term's day never depends on rounding. Everything here is constexpr; the
// table of every year's winter solstice is laid out at compile time.

#include <cstdint>

#include "data/solarterms.h"
#include "model/notescalendar.h"

namespace nurukata::model {

// A moment: a day (from 1970-01-01) and the part of it since midnight, in the time of the capital.
struct TermMoment {
    long days;
    std::int64_t part;    // [0, perDay)
    std::int64_t perDay;  // the parts of a day in which the system's arithmetic is exact
    constexpr double fraction() const { return static_cast<double>(part) / static_cast<double>(perDay); }
    friend constexpr bool operator==(const TermMoment&, const TermMoment&) = default;
};

namespace meanterms {

// A Tang-line moment is counted in 360ths of a part, so that a term (1/24 of the year) and each of
// the 360 equal parts of the year that 没日 is reckoned by are whole numbers of them.
inline constexpr std::int64_t tangTicksPerPart = data::partsOfYear;
// An Edo moment is counted in 10^-12 day / 24, so that a term (1/24 of a year of 10^-12 days) is whole.
inline constexpr std::int64_t edoTicksPerDay = data::termsInYear * data::picoDaysPerDay;

constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - data::floorDiv(a, b) * b; }

constexpr bool isTang(data::TermSystem s) { return s <= data::TermSystem::senmyou; }

constexpr const data::TangConstants& tangOf(data::TermSystem s) {
    for (const auto& c : data::tangConstants)
        if (c.system == s) return c;
    return data::tangConstants.front();  // not reached for a Tang-line system
}

constexpr const data::EdoConstants& edoOf(data::TermSystem s) {
    for (const auto& c : data::edoConstants)
        if (c.system == s) return c;
    return data::edoConstants.front();  // not reached for an Edo system
}

// A year's winter solstice (天正冬至) and the ticks from one term to the next.
struct MeanYear {
    TermMoment solstice;
    std::int64_t termTicks;
    std::int64_t partTicks;  // one 360th of the year; 0 where 没日 is not reckoned (the Edo systems)
};

// Returns: the 天正冬至 of a Tang-line system, as 大余 (cycle number, 0 = 甲子) and 小余 (parts).
struct DaiyoShouyo {
    int daiyo;
    std::int64_t shouyo;
};
constexpr DaiyoShouyo tangSolstice(const data::TangConstants& c, int lunarYear) {
    const std::int64_t t = floorMod((c.epochYears + lunarYear - c.epochYear) * c.yearParts, 60 * c.partsPerDay);
    return {static_cast<int>(t / c.partsPerDay), t % c.partsPerDay};
}

// The 大余 names the day's cycle only: the day is the one of that cycle number nearest to
// 22 December of the year before, as the solstice never strayed far from it in 698..1684.
constexpr long dayOfCycleNear(int cycle, long near) {
    int delta = ((cycle - notescalendar::cycleIndexOf(near)) % 60 + 60) % 60;  // [0, 59]
    if (delta >= 30) delta -= 60;                                               // [-30, 29]
    return near + delta;
}

constexpr MeanYear tangYear(const data::TangConstants& c, int lunarYear) {
    const DaiyoShouyo s = tangSolstice(c, lunarYear);
    const long near = data::daysFromCivil(lunarYear - 1, 12, 22);
    const std::int64_t perDay = c.partsPerDay * tangTicksPerPart;
    return {{dayOfCycleNear(s.daiyo, near), s.shouyo * tangTicksPerPart, perDay},
            c.yearParts * tangTicksPerPart / data::termsInYear,
            c.yearParts};
}

// Returns: S(n), the 天正冬至 of year baseYear + n after the epoch, and l(n), that year's length,
// in 10^-12 day.
struct EdoYear {
    std::int64_t sinceEpoch;
    std::int64_t length;
};
constexpr EdoYear edoYearOf(const data::EdoConstants& c, int lunarYear) {
    const std::int64_t n = lunarYear - c.baseYear;
    const std::int64_t L = c.yearLength, d = c.shrink;
    if (!c.byDecades) return {n * (L - d * (n - 1)), L - 2 * d * n};
    const std::int64_t q = data::floorDiv(n, 10), r = n - 10 * q;
    const std::int64_t length = L - 20 * d * q;
    const std::int64_t lo = 10 * q * (L - 10 * (q - 1) * d);
    return {lo + r * length, length};
}

constexpr MeanYear edoYear(const data::EdoConstants& c, int lunarYear) {
    const EdoYear y = edoYearOf(c, lunarYear);
    const std::int64_t ticks = (c.epochPart + y.sinceEpoch) * data::termsInYear;
    const long epochDays = notescalendar::daysOfJdn(static_cast<long>(c.epochJdn));
    return {{epochDays + static_cast<long>(data::floorDiv(ticks, edoTicksPerDay)), floorMod(ticks, edoTicksPerDay), edoTicksPerDay},
            y.length,
            0};
}

// Preconditions: s is not 天保暦.
constexpr MeanYear meanYear(data::TermSystem s, int lunarYear) {
    return isTang(s) ? tangYear(tangOf(s), lunarYear) : edoYear(edoOf(s), lunarYear);
}

// meanYears[i]: the 天正冬至 of lunar year i + kijun and its steps, by the system of that year,
// for the years of the mean sun (698..1843), laid out once at compile time.
inline constexpr int lastMeanYear = data::firstTrueSunYear - 1;
inline constexpr auto meanYears = [] {
    std::array<MeanYear, lastMeanYear - data::kijun + 1> years{};
    for (int y = data::firstYear; y <= lastMeanYear; ++y) years[static_cast<std::size_t>(y - data::kijun)] = meanYear(data::termSystemOf(y), y);
    return years;
}();

// Returns: meanYear(s, lunarYear), from the table where it holds that year's own system.
constexpr MeanYear meanYearOf(data::TermSystem s, int lunarYear) {
    if (lunarYear >= data::firstYear && lunarYear <= lastMeanYear && s == data::termSystemOf(lunarYear))
        return meanYears[static_cast<std::size_t>(lunarYear - data::kijun)];
    return meanYear(s, lunarYear);
}

// Returns: the moment `ticks` after a moment, in its parts.
constexpr TermMoment after(const TermMoment& m, std::int64_t ticks) {
    const std::int64_t t = m.part + ticks;
    return {m.days + static_cast<long>(data::floorDiv(t, m.perDay)), floorMod(t, m.perDay), m.perDay};
}

// Returns: the moment of term `index` (0 = 冬至; 24 and on continue into the next year, which the
// rules make exact) of the list of lunarYear, as system s computes it.
constexpr TermMoment termMoment(data::TermSystem s, int lunarYear, int index) {
    const MeanYear y = meanYearOf(s, lunarYear);
    return after(y.solstice, index * y.termTicks);
}

// Returns: true for a 没日: a day on which the mean sun completes none of the 360 parts of the
// year that run on from the 天正冬至, the day on which the daily excess (気盈) "reaches a full
// 統法" (長慶宣明暦算法). A part completed exactly at midnight counts for the day that ends there,
// as the book's rule (大余 + (章歳 - 360 * 小余) / 通余) has it: at the five 中気 of 宣明暦 whose
// 小余 is 0, the 没日 is the 中気's own day. Preconditions: a Tang-line system's year (partTicks > 0).
constexpr bool isBotsunichi(const MeanYear& y, long days) {
    const std::int64_t since = (days - y.solstice.days) * y.solstice.perDay - y.solstice.part;  // ticks to the midnight
    const std::int64_t completed = (data::floorDiv(since, y.partTicks) + 1) * y.partTicks;   // the first after it
    return completed - since > y.solstice.perDay;
}
constexpr bool isBotsunichi(data::TermSystem s, int lunarYear, long days) { return isBotsunichi(meanYearOf(s, lunarYear), days); }
// The same by the lunar year's own system. Preconditions: lunarYear is in 698..1843.
constexpr bool isBotsunichi(int lunarYear, long days) { return isBotsunichi(meanYears[static_cast<std::size_t>(lunarYear - data::kijun)], days); }

// The sources' worked examples, checked by the compiler. 宣明暦: the 天正冬至 of 1650 is 大余 11
// 小余 2730, on 23 December 1649; in 貞観4年 (862) 正月, 雨水 is 19-3532.5 and the next term 34-5368.125.
static_assert(tangSolstice(tangOf(data::TermSystem::senmyou), 1650).daiyo == 11 && tangSolstice(tangOf(data::TermSystem::senmyou), 1650).shouyo == 2730);
static_assert(meanYears[1650 - data::kijun].solstice.days == data::daysFromCivil(1649, 12, 23));
static_assert(notescalendar::cycleIndexOf(termMoment(data::TermSystem::senmyou, 862, 4).days) == 19 &&
              termMoment(data::TermSystem::senmyou, 862, 4).part * 2 == 7065 * tangTicksPerPart);
static_assert(notescalendar::cycleIndexOf(termMoment(data::TermSystem::senmyou, 862, 5).days) == 34 &&
              termMoment(data::TermSystem::senmyou, 862, 5).part * 8 == 42945 * tangTicksPerPart);
// The rules continue exactly from one year into the next: term 24 of a year is the next year's 冬至.
static_assert(termMoment(data::TermSystem::senmyou, 1000, 24) == termMoment(data::TermSystem::senmyou, 1001, 0));
static_assert(termMoment(data::TermSystem::kansei, 1806, 24) == termMoment(data::TermSystem::kansei, 1807, 0));
static_assert(termMoment(data::TermSystem::joukyou, 1700, 24) == termMoment(data::TermSystem::joukyou, 1701, 0));

}  // namespace meanterms
}  // namespace nurukata::model
