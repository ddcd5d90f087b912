// The solar terms: the proof that the month table and the terms agree everywhere but at the six
// documented events, the sources' worked examples, both sides of every changeover, 没日 by a
// second algorithm (the book's own), and 天保暦's true sun against the issued calendars.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <ostream>
#include <vector>

#include "data/solarterms.h"
#include "data/tenpouterms.h"
#include "model/meanterms.h"
#include "model/notescalendar.h"
#include "model/solarterms.h"
#include "model/truesun.h"

namespace {

using namespace nurukata;
using data::TermSystem;
using model::SolarTerm;
namespace cal = model::notescalendar;

long day(int y, int m, int d) { return data::daysFromCivil(y, m, d); }

// The 中気 that names a month: 1 雨水 (index 4), 2 春分, ..., 11 冬至 (0), 12 大寒 (2).
int chukiOfMonth(int month) { return (month + 1) % 12 * 2; }

struct MonthKey {
    int year, month;
    bool leap;
    friend auto operator<=>(const MonthKey&, const MonthKey&) = default;
    friend void PrintTo(const MonthKey& m, std::ostream* out) { *out << m.year << (m.leap ? " 閏" : " ") << m.month; }
};

// Every month of 698..1843 whose 中気 are not the one of its number (none in a leap month), by
// the days the calendar of its year printed the terms on, or by the days computed.
std::set<MonthKey> monthsAgainstTheRule(bool computed) {
    std::set<MonthKey> failing;
    for (int y = data::firstYear; y < data::firstTrueSunYear; ++y) {
        const std::vector<SolarTerm> terms = model::termsWithin(y);
        cal::forEachMonth(y, [&](const cal::LunarMonth& m) {
            std::vector<int> chuki;
            for (const SolarTerm& t : terms) {
                const long day = computed ? t.moment.days : t.days;
                if (t.chuki() && day >= m.first && day < m.first + m.length) chuki.push_back(t.index);
            }
            const bool holds = m.leap ? chuki.empty() : chuki == std::vector<int>{chukiOfMonth(m.number)};
            if (!holds) failing.insert({y, m.number, m.leap});
        });
    }
    return failing;
}

// The proof that needs no second implementation: each regular month holds the 中気 of its number
// and no leap month holds one, but at the six documented events, each a month and its neighbour.
// Two of them are terms the issued calendar moved by hand, which the days shown follow: by those
// days the rule fails at the other four only.
TEST(SolarTerms, EveryMonthHoldsItsOwnChukiButAtTheSixDocumentedEvents) {
    const std::set<MonthKey> kept = {
        {820, 1, true}, {820, 2, false},     // 日本暦日原典 moved 2月's first day after 日本紀略
        {1773, 3, false}, {1773, 3, true},   // 修正宝暦暦's errors in placing the leap month
        {1775, 12, false}, {1775, 12, true},  //   (内田正男, 天文月報 66, 1973)
        {1786, 10, false}, {1786, 10, true},
    };
    std::set<MonthKey> computed = kept;
    computed.insert({{1202, 10, true}, {1202, 11, false},   // the 冬至 moved to make a 朔旦冬至
                     {1281, 7, true}, {1281, 8, false}});   // the leap moved to 7, the 秋分 from 癸巳 to 甲午
    EXPECT_EQ(monthsAgainstTheRule(false), kept);
    EXPECT_EQ(monthsAgainstTheRule(true), computed);
}

// The exceptions' notes hang on the 中気 that lands in the wrong month, one for each event; a term
// moved by hand is shown on the issued day, in the month of its number, its computed day in the
// leap month before.
TEST(SolarTerms, EachDocumentedExceptionMarksTheChukiThatLandsInTheWrongMonth) {
    for (const data::TermException& e : data::termExceptions) {
        const SolarTerm term = model::solarTermsOf(e.listYear)[static_cast<std::size_t>(e.index)];
        EXPECT_EQ(term.exception, &e);
        EXPECT_FALSE(model::termDoubts(term).empty());
        EXPECT_TRUE(model::termDayInDoubt(term));
        const auto computed = cal::lunarDateOf(term.moment.days);
        const auto shown = cal::lunarDateOf(term.days);
        ASSERT_TRUE(computed && shown);
        EXPECT_TRUE(term.chuki() && computed->leap) << e.listYear << " " << e.index << ": computed, a 中気 in a leap month";
        EXPECT_EQ(term.days - term.moment.days, e.issuedShift);
        EXPECT_EQ(term.issued, e.issuedShift != 0);
        if (e.issuedShift != 0) {
            EXPECT_FALSE(shown->leap) << e.listYear << " " << e.index;
            EXPECT_EQ(shown->month, computed->month + 1) << e.listYear << " " << e.index;
            EXPECT_EQ(model::solarTermOn(term.days)->index, e.index) << "the day shown bears the term";
            EXPECT_FALSE(model::solarTermOn(term.moment.days)) << "and the computed day does not";
        }
    }
}

// The sources' worked examples (the compiler checks the same in model/meanterms.h).
TEST(SolarTerms, WorkedExamplesOfSenmyou) {
    const model::TermMoment solstice1650 = model::termMoment(TermSystem::senmyou, 1650, 0);
    EXPECT_EQ(solstice1650.days, day(1649, 12, 23)) << "天正冬至 of 1650";
    EXPECT_EQ(cal::cycleIndexOf(solstice1650.days), 11) << "大余 11";
    EXPECT_EQ(solstice1650.part * 8400 / solstice1650.perDay, 2730) << "小余 2730";

    struct Row {
        int index;
        const char* name;
        int daiyo;
        double shouyo;
    };
    // 貞観4年 (862) 正月: 雨水 19-3532.5, then 34-5368.125.
    for (const Row& r : {Row{4, "雨水", 19, 3532.5}, Row{5, "驚蟄", 34, 5368.125}}) {
        const SolarTerm t = model::solarTermsOf(862)[static_cast<std::size_t>(r.index)];
        EXPECT_EQ(model::termName(t), r.name);
        EXPECT_EQ(cal::cycleIndexOf(t.days), r.daiyo);
        EXPECT_EQ(static_cast<double>(t.moment.part) * 8400 / static_cast<double>(t.moment.perDay), r.shouyo);
        const auto date = cal::lunarDateOf(t.days);
        EXPECT_TRUE(date && date->year == 862 && date->month == 1 && !date->leap) << r.name << " in 貞観4年正月";
    }
}

// The five 中気 of 宣明暦 whose 小余 is 0 fall on the days the data gives; their 没日 is the day of
// the 中気 itself, by 長慶宣明暦算法: the 節 before has 小余 6564.375, the least that has a 没日,
// and 大余 + (章歳 - 360 * 6564.375) / 通余 = 大余 + 16 exactly, the day of the 中気.
TEST(SolarTerms, TheFiveSenmyouChukiAtMidnightAndTheirBotsunichi) {
    const long days[] = {day(870, 8, 22), day(1057, 4, 23), day(1243, 12, 23), day(1430, 8, 24), day(1617, 4, 24)};
    std::vector<long> found;
    for (int y = 862; y <= 1685; ++y)
        for (int k = 0; k < data::termsInYear; k += 2) {
            const model::TermMoment m = model::termMoment(TermSystem::senmyou, y, k);
            if (m.part == 0) found.push_back(m.days);
        }
    EXPECT_EQ(found, std::vector<long>(std::begin(days), std::end(days)));
    for (long d : days) {
        const int year = cal::lunarDateOf(d)->year;
        EXPECT_TRUE(model::meanterms::isBotsunichi(TermSystem::senmyou, year, d)) << d;
        EXPECT_FALSE(model::meanterms::isBotsunichi(TermSystem::senmyou, year, d - 1)) << d;
        EXPECT_FALSE(model::meanterms::isBotsunichi(TermSystem::senmyou, year, d + 1)) << d;
    }
}

// 没日 as the books compute them, from each term whose 小余 is large enough (長慶宣明暦算法; the
// same rule with its own constants for 大衍暦 and 儀鳳暦), equals the days on which the mean sun
// completes none of the 360 parts of the year, over every year of each system.
TEST(SolarTerms, BotsunichiByTheBooksRuleEqualsTheRuleOfTheParts) {
    for (const data::TangConstants& c : data::tangConstants) {
        if (c.system == TermSystem::goki) continue;  // never alone
        int first = data::lastBotsunichiYear, last = data::firstYear;
        for (int y = data::firstYear; y <= data::lastBotsunichiYear; ++y)
            if (data::termSystemOf(y) == c.system) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        const std::int64_t perDay = c.partsPerDay * data::partsOfYear;  // in 360ths of a part
        const std::int64_t excess = c.yearParts - data::partsOfYear * c.partsPerDay;  // 通余
        std::set<long> byTheBook, byTheParts;
        for (int y = first; y <= last + 1; ++y)
            for (int k = 0; k < data::termsInYear; ++k) {
                const model::TermMoment m = model::termMoment(c.system, y, k);
                // 小余 of at least 統法 less the 小余 of a term's step (15 * 通余 in these units)
                if (m.part >= perDay - 15 * excess) byTheBook.insert(m.days + static_cast<long>((c.yearParts - m.part) / excess));
            }
        for (int y = first + 1; y < last; ++y)
            for (long d = cal::newYearOf(y); d < cal::newYearOf(y + 1); ++d)
                if (model::meanterms::isBotsunichi(c.system, y, d)) byTheParts.insert(d);
        std::set<long> bookWithin;
        for (long d : byTheBook)
            if (d >= cal::newYearOf(first + 1) && d < cal::newYearOf(last)) bookWithin.insert(d);
        EXPECT_EQ(bookWithin, byTheParts) << data::nameOf(c.system);
        EXPECT_GT(byTheParts.size(), 5u * static_cast<std::size_t>(last - first - 2)) << "about 5.2 a year";
    }
}

// Both sides of every change of system, and the note of each changeover year with the other
// system's day: on all its terms, or in the last months of the year before a new system, on the
// terms of that system's first list.
TEST(SolarTerms, BothSidesOfEveryChangeover) {
    enum class Doubt { none, all, nextList };
    struct Row {
        int year;
        TermSystem system;
        Doubt doubt;
        const char* why;
    };
    const Row rows[] = {
        {762, TermSystem::gihou, Doubt::none, ""},
        {763, TermSystem::gihou, Doubt::nextList, "the last year of 儀鳳暦: 大衍暦's first list begins in its 11月"},
        {764, TermSystem::taien, Doubt::all, "大衍暦 from 764, in one account from 763"},
        {765, TermSystem::taien, Doubt::none, ""},
        {856, TermSystem::taien, Doubt::none, "大衍暦 alone"},
        {857, TermSystem::taien, Doubt::nextList, "五紀暦's first list"},
        {858, TermSystem::taien, Doubt::all, "大衍暦 and 五紀暦 side by side"},
        {861, TermSystem::taien, Doubt::all, "the last year of both"},
        {862, TermSystem::senmyou, Doubt::all, "the first year of 宣明暦"},
        {863, TermSystem::senmyou, Doubt::none, ""},
        {1685, TermSystem::joukyou, Doubt::none, "the first year printed by 貞享暦"},
        {1752, TermSystem::joukyou, Doubt::none, ""},
        {1753, TermSystem::joukyou, Doubt::all, "the provisional 宝暦癸酉暦"},
        {1754, TermSystem::joukyou, Doubt::all, "the provisional 宝暦甲戌暦"},
        {1755, TermSystem::houreki, Doubt::none, "宝暦暦 proper"},
        {1769, TermSystem::houreki, Doubt::none, ""},
        {1770, TermSystem::houreki, Doubt::nextList, "修正宝暦暦's first list"},
        {1771, TermSystem::shuuseiHoureki, Doubt::all, "the first year of 修正宝暦暦"},
        {1772, TermSystem::shuuseiHoureki, Doubt::none, ""},
        {1796, TermSystem::shuuseiHoureki, Doubt::none, ""},
        {1797, TermSystem::shuuseiHoureki, Doubt::nextList, "寛政暦's first list"},
        {1798, TermSystem::kansei, Doubt::all, "the first year of 寛政暦"},
        {1799, TermSystem::kansei, Doubt::none, ""},
        {1842, TermSystem::kansei, Doubt::none, ""},
        {1843, TermSystem::kansei, Doubt::nextList, "the last year of the mean sun: 天保暦's first list"},
        {1844, TermSystem::tenpou, Doubt::none, "the first year of the true sun"},
    };
    for (const Row& r : rows)
        for (const SolarTerm& t : model::termsWithin(r.year)) {
            EXPECT_EQ(t.system, r.system) << r.year << " " << r.why;
            const bool doubted = r.doubt == Doubt::all || (r.doubt == Doubt::nextList && t.listYear == r.year + 1);
            EXPECT_EQ(t.changeover.has_value(), doubted) << r.year << " " << t.index << " " << r.why;
            if (t.changeover) {
                EXPECT_EQ(t.changeover->days, model::termDay(t.changeover->system, t.listYear, t.index));
                EXPECT_EQ(model::termDayInDoubt(t), t.changeover->days != t.days || !t.changeover->provisional.empty()) << r.year;
            }
        }
    // 1684: 宣明暦 throughout, and from 11月 (貞享元年, when 貞享暦 had been adopted) the note.
    for (const SolarTerm& t : model::termsWithin(1684)) {
        EXPECT_EQ(t.system, TermSystem::senmyou);
        EXPECT_EQ(t.changeover.has_value(), cal::lunarDateOf(t.days)->month >= 11) << t.index;
    }
    // 大衍暦 and 五紀暦 put some terms of 858..861 a day apart: there the note names the other day.
    int apart = 0;
    for (int y = 858; y <= 861; ++y)
        for (const SolarTerm& t : model::termsWithin(y)) apart += t.changeover->days != t.days;
    EXPECT_GT(apart, 0);
    // 宣明暦's first list begins in 861, in doubt between 大衍暦 and 五紀暦: 宣明暦 gives 大衍暦's days.
    for (const SolarTerm& t : model::termsWithin(861)) {
        if (t.listYear == 862) {
            EXPECT_EQ(model::termDay(TermSystem::senmyou, 862, t.index), t.days) << t.index;
        }
    }
}

// In the last months of a year before a new system, the terms of its first list that it puts on
// another day: the four a second implementation names, and 858's 大寒, which 五紀暦 puts a day later.
TEST(SolarTerms, TheNewSystemsFirstListInTheYearBefore) {
    struct Row {
        long days;
        const char* name;
        const char* doubt;
    };
    const Row rows[] = {
        {day(764, 1, 22), "大寒", "改暦期で暦法が定かでない（大衍暦では前日）"},
        {day(858, 1, 20), "大寒", "改暦期で暦法が定かでない（五紀暦では翌日）"},
        {day(1771, 1, 5), "小寒", "改暦期で暦法が定かでない（修正宝暦暦では翌日）"},
        {day(1798, 2, 4), "立春", "改暦期で暦法が定かでない（寛政暦では翌日）"},
        {day(1844, 2, 6), "立春", "改暦期で暦法が定かでない（天保暦では前日）"},
    };
    for (const Row& r : rows) {
        const auto term = model::solarTermOn(r.days);
        ASSERT_TRUE(term) << r.name;
        EXPECT_EQ(model::termName(*term), r.name);
        EXPECT_EQ(model::termDoubts(*term), std::vector<std::string>{r.doubt}) << r.name;
        EXPECT_TRUE(model::termDayInDoubt(*term));
    }
    // Over the whole calendar, those five are all the terms of a first list that fall in the year
    // before and that the new system puts on another day.
    std::vector<long> apart;
    for (int y = data::firstYear; y <= data::lastYear; ++y)
        for (const SolarTerm& t : model::termsWithin(y))
            if (t.listYear == y + 1 && t.changeover && t.changeover->days != t.days && cal::lunarDateOf(t.days)->month >= 11 &&
                data::changeoverOf(y, 11)->nextListOnly)
                apart.push_back(t.days);
    std::vector<long> expected;
    for (const Row& r : rows) expected.push_back(r.days);
    EXPECT_EQ(apart, expected);
}

// The names of the terms at 330° and 345° by period, and a term's place as 節 or 中 of a month.
TEST(SolarTerms, NamesByPeriod) {
    struct Row {
        int year;
        int index;
        const char* title;
    };
    const Row rows[] = {
        {700, 4, "啓蟄（正月中）"},   // 儀鳳暦 = 麟徳暦: the older order
        {700, 5, "雨水（2月節）"},
        {800, 4, "雨水（正月中）"},   // 大衍暦 and 宣明暦: 雨水, 驚蟄
        {1582, 5, "驚蟄（2月節）"},
        {1700, 5, "啓蟄（2月節）"},   // 貞享暦 on: the character back, the order kept
        {1860, 3, "立春（正月節）"},
        {1860, 0, "冬至（11月中）"},
        {1860, 1, "小寒（12月節）"},
        {1860, 2, "大寒（12月中）"},
        {1860, 23, "大雪（11月節）"},
    };
    for (const Row& r : rows) EXPECT_EQ(model::termTitle(model::solarTermsOf(r.year)[static_cast<std::size_t>(r.index)]), r.title) << r.year;
}

// What each kind of uncertainty says, exactly.
TEST(SolarTerms, DoubtTexts) {
    struct Row {
        long days;
        std::vector<std::string> doubts;
        const char* why;
    };
    const Row rows[] = {
        {day(1281, 9, 22), {"暦では閏月を改め、秋分を計算上の前日（閏7月30日）から移した"}, "弘安4年: computed 癸巳, issued 甲午, 8月1日"},
        {day(1202, 12, 23), {"朔旦冬至とするため、計算上の前日（閏10月29日）から移した"}, "建仁2年: the 朔旦冬至 of 11月1日"},
        {day(820, 3, 22), {"月の朔日に異説があり、中気が閏月に入る"}, "弘仁11年: the disputed 2月"},
        {day(1773, 4, 22), {"修正宝暦暦の置閏の誤りで、中気が閏月に入る"}, "安永2年"},
        {day(1848, 2, 5), {"頒暦の日付による（計算上は前日の23時57分）"}, "the issued 立春 of 1848"},
        {day(1852, 4, 4), {"頒暦の日付による（計算上は翌日の0時9分）"}, "the issued 清明 of 1852"},
        {day(1850, 1, 5), {"計算上は日付の境目に近い"}, "小寒 at 23:55"},
        {day(1686, 7, 7), {"計算上は日付の境目に近い（仮暦の貞享乙丑暦では前日）"}, "小暑 18 minutes after midnight by 貞享暦's epoch"},
        {day(1684, 12, 7), {"改暦期で暦法が定かでない（貞享暦では2日前）"}, "宣明暦 ran two days behind by then"},
        {day(764, 3, 22), {"改暦期で暦法が定かでない（儀鳳暦でも同じ日）"}, "春分 of 大衍暦's first year: the other gives the same day"},
        {day(1753, 3, 22), {"改暦期で暦法が定かでない（宝暦暦でも同じ日、仮暦の宝暦癸酉暦では異なりうる）"}, "宝暦3年: a provisional calendar"},
        {day(1860, 2, 4), {}, "an ordinary 立春"},
    };
    for (const Row& r : rows) {
        const auto term = model::solarTermOn(r.days);
        ASSERT_TRUE(term) << r.why;
        EXPECT_EQ(model::termDoubts(*term), r.doubts) << r.why;
    }
}

// What is uncertain about a year's terms, as the calendar's list gives it under them: a
// changeover once, with the terms the other system put on other days; the other doubts each with
// its term and day.
TEST(SolarTerms, ListDoubts) {
    struct Row {
        int year;
        std::vector<std::string> lines;
        const char* why;
    };
    const Row rows[] = {
        {862, {"改暦期で暦法が定かでない: 大衍暦では処暑、小寒が前日、ほかは同じ日"}, "宣明暦's first year: 大衍暦 within a day of it"},
        {1684, {"改暦期で暦法が定かでない（大雪から）: 貞享暦では大雪、冬至、小寒、大寒が2日前"},
         "貞享元年's last months, still printed by 宣明暦, whose solstice lay late by then"},
        {1843, {"改暦期で暦法が定かでない（冬至から）: 天保暦では立春が前日、ほかは同じ日"}, "天保暦's first list in 天保14年's last months"},
        {1753, {"改暦期で暦法が定かでない: 宝暦暦では立春、大寒が前日、ほかは同じ日、仮暦の宝暦癸酉暦では異なりうる"},
         "宝暦3年: 宝暦暦's constants put 立春 on 1753-02-04 and 大寒 on 1754-01-20, 貞享暦's a day later"},
        {1848, {"立春（1月1日）: 頒暦の日付による（計算上は前日の23時57分）"}, "the issued 立春"},
        {1202, {"冬至（11月1日）: 朔旦冬至とするため、計算上の前日（閏10月29日）から移した"}, "建仁2年"},
        {1582, {}, "nothing uncertain"},
    };
    for (const Row& r : rows) EXPECT_EQ(model::termListDoubts(model::termsWithin(r.year)), r.lines) << r.year << ": " << r.why;
}

// Each year's row of term days is its system's rule: the mean sun's moments, or 天保暦's true
// ones, moved to the day of the issued calendars where those differ.
TEST(SolarTerms, EveryYearsTermDaysAreItsSystemsRule) {
    for (int y = data::firstYear; y <= data::lastYear; ++y) {
        const TermSystem system = data::termSystemOf(y);
        const model::YearTermDays& days = model::termDaysOf(y);
        for (int k = 0; k < static_cast<int>(days.size()); ++k) {
            long expected = model::termMoment(system, y, k).days;
            if (system == TermSystem::tenpou && y + k / 24 == 1848 && k % 24 == 3) expected = day(1848, 2, 5);
            if (system == TermSystem::tenpou && y + k / 24 == 1852 && k % 24 == 7) expected = day(1852, 4, 4);
            if (y + k / 24 == 1203 && k % 24 == 0) expected = day(1202, 12, 23);  // moved by hand to make 11月1日 a 朔旦冬至
            if (y + k / 24 == 1281 && k % 24 == 18) expected = day(1281, 9, 22);  // the 秋分 moved to 甲午, 8月1日
            ASSERT_EQ(days[static_cast<std::size_t>(k)], expected) << y << " " << k;
            EXPECT_EQ(model::termDay(system, y, k), expected) << y << " " << k;
        }
    }
}

// The last term on or before each day, which dayNotesOf and solarTermOn count among three, is the
// one a search of the year's row finds, on every day.
TEST(SolarTerms, TheLastTermOfEveryDay) {
    for (long d = cal::firstDay; d <= data::lastLunisolarDay; ++d) {
        const int year = cal::lunarDateOf(d)->year;
        const model::YearTermDays& terms = model::termDaysOf(year);
        int searched = 0;
        while (terms[static_cast<std::size_t>(searched) + 1] <= d) ++searched;
        ASSERT_EQ(model::lastTermOnOrBefore(terms, d), searched) << d;
    }
}

// How far a system's winter solstice lay from the sun's, against Meeus's formula for the December
// solstice (Astronomical Algorithms, ch. 27, its periodic terms, ΔT by Espenak and Meeus, Kyoto's
// longitude): that of 1581 at JDN 2298864 + 0.215 and that of 1683 at 2336118 + 0.985, where
// 宣明暦 put them at 2298865 + 0.689 and 2336120 + 0.643. The Edo systems stay within half a day,
// and 宣明暦's lag, grown with its year too long, passes half a day before 1100.
TEST(SolarTerms, TheSolsticeAgainstTheSun) {
    EXPECT_NEAR(model::solsticeLagDays(1582), 1.474, 0.01);
    EXPECT_NEAR(model::solsticeLagDays(1684), 1.658, 0.01);
    EXPECT_EQ(model::solsticeLagNote(1582), "宣明暦の冬至は、天文学上の冬至より約1.5日遅い（現代の理論による）");
    EXPECT_EQ(model::solsticeLagNote(1684), "宣明暦の冬至は、天文学上の冬至より約1.7日遅い（現代の理論による）");
    EXPECT_EQ(model::solsticeLagDays(1850), 0.0) << "天保暦 placed it by the true sun";
    EXPECT_FALSE(model::solsticeLagNote(1850));
    for (int y = 1685; y < data::firstTrueSunYear; ++y) EXPECT_FALSE(model::solsticeLagNote(y)) << y;
    for (int y = 1100; y <= 1684; ++y) EXPECT_GT(model::solsticeLagDays(y), 0.5) << y;
}

// 天保暦: the days the issued calendars give where a modern theory differs, and the computed
// moments the data gives for them; the 693 terms of 1844-02-18 .. 1872-12-31, of which eleven fall
// within 14 minutes of midnight (both figures from the data's own computation).
TEST(SolarTerms, TenpouAgainstTheIssuedCalendars) {
    struct Row {
        int listYear, index;
        long issued, computed;
        int seconds;  // the data's minute, as seconds
    };
    for (const Row& r : {Row{1848, 3, day(1848, 2, 5), day(1848, 2, 4), (23 * 60 + 57) * 60}, Row{1852, 7, day(1852, 4, 4), day(1852, 4, 5), 9 * 60}}) {
        const SolarTerm t = model::solarTermsOf(r.listYear)[static_cast<std::size_t>(r.index)];
        EXPECT_EQ(t.days, r.issued);
        EXPECT_TRUE(t.issued && t.nearMidnight);
        EXPECT_EQ(t.moment.days, r.computed);
        EXPECT_NEAR(static_cast<double>(t.moment.part), r.seconds, 60.0);
    }
    int terms = 0, within14 = 0;
    for (int y = data::firstTrueSunYear; y <= data::lastYear; ++y)
        for (const SolarTerm& t : model::termsWithin(y)) {
            ++terms;
            within14 += std::min(t.moment.part, t.moment.perDay - t.moment.part) < 14 * 60;
        }
    EXPECT_EQ(terms, 693);
    EXPECT_EQ(within14, 11);
}

// The moments that data/tenpouterms.h keeps are the theory's: every one computed again.
TEST(SolarTerms, TenpouMomentsAreTheTheorys) {
    for (int list = data::firstTrueList; list <= data::lastTrueList; ++list)
        for (int k = 0; k < data::termsInYear; ++k) {
            const model::truesun::KyotoMoment computed = model::truesun::termMomentOfList(list, k);
            const model::TermMoment kept = model::termMoment(TermSystem::tenpou, list, k);
            EXPECT_EQ(kept.days, computed.days) << list << " " << k;
            // Rounded to the second: another machine's libm may land on the other side of a half.
            EXPECT_NEAR(static_cast<double>(kept.part), computed.seconds, 1.0) << list << " " << k;
        }
}

// The theory's own check: at each term's moment, rounded to the second, the sun's apparent
// longitude is within 0.01° of the term's multiple of 15°.
TEST(SolarTerms, TenpouLongitudeAtEveryMoment) {
    for (int y = data::firstTrueSunYear; y <= data::lastYear; ++y)
        for (const SolarTerm& t : model::termsWithin(y)) {
            const double longitude = model::truesun::apparentLongitudeAt({t.moment.days, static_cast<int>(t.moment.part)});
            EXPECT_LT(std::fabs(std::remainder(longitude - data::termLongitude(t.index), 360.0)), 0.01) << y << " " << t.index;
        }
}

// Under 定気 a month can hold two 中気 (1851-52, 1870-71): the only ones of 1844-1872.
TEST(SolarTerms, TenpouMonthsWithTwoChuki) {
    std::set<int> years;
    for (int y = data::firstTrueSunYear; y <= data::lastYear; ++y) {
        const std::vector<SolarTerm> terms = model::termsWithin(y);
        cal::forEachMonth(y, [&](const cal::LunarMonth& m) {
            int chuki = 0;
            for (const SolarTerm& t : terms) chuki += t.chuki() && t.days >= m.first && t.days < m.first + m.length;
            if (chuki == 2) years.insert(data::civilFromDays(m.first).year);
        });
    }
    for (int y : years) EXPECT_TRUE(y == 1851 || y == 1852 || y == 1870 || y == 1871) << y;
    EXPECT_FALSE(years.empty());
}

// Every lunisolar year has its terms in order, about 15 days apart, and the days of a year hold
// only its own: one year's last term and the next year's first are the neighbours of the lists.
TEST(SolarTerms, EveryYearsTermsInOrder) {
    for (int y = data::firstYear; y <= data::lastYear; ++y) {
        const std::vector<SolarTerm> terms = model::termsWithin(y);
        ASSERT_GE(terms.size(), y < data::lastYear ? 22u : 21u) << y << " (1872 ends on 12月2日)";
        ASSERT_LE(terms.size(), 26u) << y;
        for (std::size_t i = 1; i < terms.size(); ++i) {
            EXPECT_EQ(terms[i].listYear * 24 + terms[i].index, terms[i - 1].listYear * 24 + terms[i - 1].index + 1) << y;
            EXPECT_GE(terms[i].days - terms[i - 1].days, 14) << y;
            EXPECT_LE(terms[i].days - terms[i - 1].days, 16) << y;
        }
        for (const SolarTerm& t : terms) EXPECT_EQ(model::solarTermOn(t.days)->index, t.index) << y;
    }
}

}  // namespace
