// The 雑節: each rule proved over every year on the program's own days, by a formulation of its own
// where the sources give one (土用 from the 節 of the season's last month, 半夏生 from 小暑); the
// uncertain days the data file counts; and cases from the sources (the 宝暦五年暦's 中日, the 1857
// 入梅, a 社日 tie before and after 1685, the 1685 節分, the years 八十八夜 was printed).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/solarterms.h"
#include "data/tenpouterms.h"
#include "model/daynotes.h"
#include "model/meanterms.h"
#include "model/notescalendar.h"
#include "model/solarterms.h"
#include "model/truesun.h"
#include "model/zassetsu.h"

namespace {

using namespace nurukata;
using data::TermSystem;
using model::Season;
using model::Zassetsu;
using model::ZassetsuDoubt;
using model::ZassetsuEvent;
namespace cal = model::notescalendar;

long day(int y, int m, int d) { return data::daysFromCivil(y, m, d); }
int stemOf(long days) { return cal::cycleIndexOf(days) % 10; }

// Every 雑節 of every year, with the year whose calendar printed it.
struct Printed {
    int year;
    const ZassetsuEvent* event;
};
std::vector<Printed> everyEvent(Zassetsu kind) {
    std::vector<Printed> events;
    for (int y = data::firstYear; y <= data::lastYear; ++y)
        for (const ZassetsuEvent& e : model::zassetsuOf(y))
            if (e.kind == kind) events.push_back({y, &e});
    return events;
}

// The day of a term's moment moved by num/den of its list's year, by the test's own arithmetic.
long dayOfTermAnd(TermSystem system, int list, int index, int num, int den) {
    const model::TermMoment m = model::termMoment(system, list, index);
    const std::int64_t year = model::meanterms::meanYearOf(system, list).termTicks * data::termsInYear;
    const std::int64_t ticks = m.part * den + num * year;
    const std::int64_t perDay = m.perDay * den;
    return m.days + static_cast<long>(ticks >= 0 ? ticks / perDay : -((-ticks + perDay - 1) / perDay));
}

// The 土用 before each 四立: from the day of the moment ℓ/20 before it (here as the classical
// second formulation, the 節 of the season's last month + ℓ/30), under 天保暦 from the day the
// sun stands 18° short of it; to the day before the 四立 the calendar shows. Four a year.
TEST(Zassetsu, DoyouFromItsMomentToTheDayBeforeTheRisshi) {
    const std::vector<Printed> doyou = everyEvent(Zassetsu::doyou);
    for (const Printed& p : doyou) {
        const ZassetsuEvent& e = *p.event;
        const auto risshi = model::solarTermOn(e.last + 1);
        ASSERT_TRUE(risshi && risshi->index % 6 == 3) << e.first << ": ends the day before a 四立";
        EXPECT_EQ(static_cast<int>(e.season), risshi->index / 6 == 0 ? static_cast<int>(Season::winter) : risshi->index / 6) << e.first;
        const TermSystem system = data::termSystemOf(p.year);
        if (system == TermSystem::tenpou) {
            const int longitude = data::termLongitude(risshi->index) - data::doyouDegreesBefore;
            EXPECT_EQ(e.first, model::truesun::momentInList(risshi->listYear, longitude).days) << e.first;
            EXPECT_EQ(e.doubt, ZassetsuDoubt::sunUnchecked);
        } else {
            EXPECT_EQ(e.first, dayOfTermAnd(system, risshi->listYear, risshi->index - 2, 1, 30)) << e.first;
        }
        // 17 to 19 days (the true sun is fastest in winter); fewer only where the 四立 shown is
        // another system's, as 貞享暦's 立春 of 1685 after 宣明暦's 冬土用.
        if (data::termSystemOf(cal::lunarDateOf(e.last + 1)->year) == system) {
            EXPECT_GE(e.last - e.first, 16) << e.first;
            EXPECT_LE(e.last - e.first, 18) << e.first;
        }
    }
    EXPECT_GE(doyou.size(), 4u * (data::lastYear - data::firstYear));
}

// Before 1685 another reading (as if 1468.5/8400 day were added) puts some 土用 a day later: the
// second implementation's 575 of 宣明暦, those whose 四立 falls early in its day; the note says so.
// Under 天保暦 every one of the 115 says that the issued calendars were not checked.
TEST(Zassetsu, DoyouWhereAnotherReadingGivesTheNextDay) {
    int senmyou = 0, before1685 = 0, tenpou = 0;
    for (const Printed& p : everyEvent(Zassetsu::doyou)) {
        const ZassetsuEvent& e = *p.event;
        before1685 += e.first < day(1685, 1, 1);
        tenpou += data::termSystemOf(p.year) == TermSystem::tenpou;
        if (e.doubt != ZassetsuDoubt::otherReading) continue;
        EXPECT_LE(p.year, data::lastDoyouOtherReadingYear);
        EXPECT_EQ(e.otherDay, e.first + 1);
        EXPECT_EQ(*model::zassetsuDoubtText(e), "別の計算では翌日");
        if (data::termSystemOf(p.year) != TermSystem::senmyou) continue;
        ++senmyou;
        const auto risshi = model::solarTermOn(e.last + 1);
        const double fraction = risshi->moment.fraction();
        EXPECT_TRUE(fraction >= 0.087 && fraction < 0.263) << e.first << ": its 四立 at " << fraction << " of its day";
    }
    EXPECT_EQ(senmyou, 575);
    EXPECT_EQ(before1685, 3947);
    EXPECT_EQ(tenpou, 115);
}

// 彼岸's seven days stand where each period's calendars put them: 862-1754 from the third day
// counting the 分, 1755-1843 the 中日 two days before 春分 and after 秋分, from 1844 the 分 the 中日.
TEST(Zassetsu, HiganStandsWhereItsPeriodPutsIt) {
    struct Period {
        int from, to;
        int springMiddle, autumnMiddle;  // the 中日 minus the 分
    };
    const Period periods[] = {{862, 1754, 5, 5}, {1755, 1843, -2, 2}, {1844, 1872, 0, 0}};
    std::set<int> years;
    for (const Printed& p : everyEvent(Zassetsu::higan)) {
        const ZassetsuEvent& e = *p.event;
        years.insert(p.year);
        const Period& period = *std::find_if(std::begin(periods), std::end(periods), [&](const Period& q) { return q.from <= p.year && p.year <= q.to; });
        const int bunIndex = e.season == Season::spring ? 6 : 18;
        const long middle = e.first + 3;
        EXPECT_EQ(e.last - e.first, 6);
        EXPECT_EQ(middle - model::termDay(data::termSystemOf(p.year), p.year, bunIndex),
                  e.season == Season::spring ? period.springMiddle : period.autumnMiddle)
            << e.first;
        EXPECT_EQ(model::zassetsuDayText(e, 1), std::string(model::zassetsuName(e)) + "入");
        EXPECT_EQ(model::zassetsuDayText(e, 4), std::string(model::zassetsuName(e)) + "中日");
        EXPECT_EQ(model::zassetsuDayText(e, 7), std::string(model::zassetsuName(e)) + "明け");
    }
    EXPECT_EQ(*years.begin(), 862) << "shown from 862, no first year being known";
    // The preface of the 宝暦五年暦 sets the 中日 on the day of equal day and night: 宝暦暦's 春分 of
    // 1755 falls on 23 March (JDN 2362142.09 by its constants), the 中日 two days before it.
    const auto spring1755 = model::zassetsuBetween(*model::zassetsuNamed("春彼岸"), cal::newYearOf(1755), cal::newYearOf(1756));
    ASSERT_EQ(spring1755.size(), 1u);
    EXPECT_EQ(spring1755.front()->first + 3, day(1755, 3, 21));
}

// Under 宣明暦, whether a 没日 counts among the three days to 彼岸's 入り decides 49 of its 1,646
// seasons; the day shown counts every day (NAOJ's wording), and the note gives the other.
TEST(Zassetsu, HiganWhereCountingTheBotsunichiDecides) {
    int seasons = 0, decided = 0;
    for (const Printed& p : everyEvent(Zassetsu::higan)) {
        if (data::termSystemOf(p.year) != TermSystem::senmyou) {
            EXPECT_EQ(p.event->doubt, ZassetsuDoubt::none);
            continue;
        }
        ++seasons;
        if (p.event->doubt != ZassetsuDoubt::botsunichiSkipped) continue;
        ++decided;
        const long bun = p.event->first - 2;
        int botsunichi = 0;
        for (long d = bun; d <= p.event->first; ++d) botsunichi += model::meanterms::isBotsunichi(p.year, d);
        EXPECT_GT(botsunichi, 0) << p.event->first;
        EXPECT_EQ(p.event->otherDay, p.event->first + botsunichi) << p.event->first;
    }
    EXPECT_EQ(seasons, 1646);
    EXPECT_EQ(decided, 49);
}

// 入梅 from 1686: the first 壬 day after 芒種, 芒種 itself counted from 1755. Where 芒種 is a 壬 day
// the other reading gives it or the 壬 day ten days on: in exactly the twenty years the data names.
// Under 天保暦 too: the 1857 calendars of 江戸 and 仙台 give the 壬 day, not the day the sun reaches
// 80° (the rule of 明治9年).
TEST(Zassetsu, NyubaiIsAMizunoeDayInItsWindow) {
    std::vector<int> doubted;
    std::set<int> years;
    for (const Printed& p : everyEvent(Zassetsu::nyubai)) {
        const long boshu = model::termDay(data::termSystemOf(p.year), p.year, 11);
        const long from = p.year >= 1755 ? boshu : boshu + 1;
        const long d = p.event->first;
        years.insert(p.year);
        EXPECT_EQ(stemOf(d), 8) << d << ": a 壬 day";
        EXPECT_TRUE(d >= from && d < from + 10) << d;
        if (p.event->doubt == ZassetsuDoubt::boshuCounted) {
            doubted.push_back(p.year);
            EXPECT_EQ(stemOf(boshu), 8);
            EXPECT_EQ(p.event->otherDay, p.year >= 1755 ? boshu + 10 : boshu);
        }
    }
    EXPECT_EQ(*years.begin(), 1686);
    EXPECT_EQ(years.size(), static_cast<std::size_t>(data::lastYear - 1686 + 1));
    const std::vector<int> named = {1698, 1700, 1717, 1719, 1738, 1740, 1759, 1761, 1780, 1782,
                                    1801, 1803, 1820, 1822, 1841, 1843, 1845, 1847, 1866, 1868};
    EXPECT_EQ(doubted, named);
    const auto nyubai1857 = model::zassetsuBetween(*model::zassetsuNamed("入梅"), day(1857, 1, 1), day(1858, 1, 1));
    ASSERT_EQ(nyubai1857.size(), 1u);
    EXPECT_EQ(nyubai1857.front()->first, day(1857, 6, 13)) << "壬申, the first 壬 day from 芒種 on 6 June (乙丑)";
    EXPECT_NE(nyubai1857.front()->first, model::truesun::momentInList(1857, 80).days);
}

// 半夏生 from 1685: the day of t(夏至) + 2ℓ/72 (here as t(小暑) − ℓ/72), under 天保暦 the sun at 100°.
TEST(Zassetsu, HangeshoIsTheDayOfItsMoment) {
    std::set<int> years;
    for (const Printed& p : everyEvent(Zassetsu::hangesho)) {
        years.insert(p.year);
        const TermSystem system = data::termSystemOf(p.year);
        if (system == TermSystem::tenpou) {
            EXPECT_EQ(p.event->first, model::truesun::momentInList(p.year, data::hangeshoLongitude).days) << p.year;
        } else {
            EXPECT_EQ(p.event->first, dayOfTermAnd(system, p.year, 13, -1, 72)) << p.year;
        }
    }
    EXPECT_EQ(*years.begin(), 1685);
    EXPECT_EQ(years.size(), static_cast<std::size_t>(data::lastYear - 1685 + 1));
}

// 社日: the 戊 day nearest each 分, the earlier of two equally near (the 分 on a 癸 day); before
// 1685 that tie is not sourced, and its note gives the later.
TEST(Zassetsu, ShanichiIsTheTsuchinoeDayNearestItsBun) {
    int ties = 0;
    for (const Printed& p : everyEvent(Zassetsu::shanichi)) {
        const ZassetsuEvent& e = *p.event;
        const long bun = model::termDay(data::termSystemOf(p.year), p.year, e.season == Season::spring ? 6 : 18);
        EXPECT_EQ(stemOf(e.first), 4) << e.first << ": a 戊 day";
        EXPECT_LE(std::abs(e.first - bun), 5) << e.first;
        const bool tie = stemOf(bun) == 9;
        EXPECT_EQ(e.first - bun, tie ? -5 : e.first - bun);
        EXPECT_EQ(e.doubt == ZassetsuDoubt::tieUnsourced, tie && p.year < data::firstShanichiTieYear) << e.first;
        ties += tie;
    }
    EXPECT_GT(ties, 100);
    struct Row {
        const char* name;
        int year;
        long shanichi;
        const char* doubt;
        const char* why;
    };
    const Row rows[] = {
        {"春社", 1617, day(1617, 3, 19), "前後の戊の日が等しく近く、後の日を取れば10日後",
         "宣明暦's 春分 on 1617-03-24, a 癸丑 day: 戊申 five days before, 戊午 five after"},
        {"春社", 1686, day(1686, 3, 17), "", "貞享暦's 春分 on 1686-03-22, a 癸 day: the earlier, as NAOJ states"},
    };
    for (const Row& r : rows) {
        const auto found = model::zassetsuBetween(*model::zassetsuNamed(r.name), cal::newYearOf(r.year), cal::newYearOf(r.year + 1));
        ASSERT_EQ(found.size(), 1u) << r.why;
        EXPECT_EQ(found.front()->first, r.shanichi) << r.why;
        EXPECT_EQ(model::zassetsuDoubtText(*found.front()).value_or(""), r.doubt) << r.why;
    }
}

// 八十八夜 and 二百十日 in 1656-1684 and from 1686 only, each the 88th and 210th day counted from
// the 立春 the calendar shows (in 1798 and 1844 the outgoing system's, in the last month of the year
// before, which the note names); 節分 the day before every 立春 shown from the 貞享二年暦 on, whose
// first page has it on 貞享元年12月30日 (1685-02-03).
TEST(Zassetsu, TheNotesCountedFromRisshunInTheYearsThatPrintedThem) {
    std::vector<long> risshun;  // every 立春 the calendar shows
    for (const long d : model::termDaysBetween(cal::firstDay, data::lastLunisolarDay + 1))
        if (model::solarTermOn(d)->index == 3) risshun.push_back(d);
    std::set<int> years;
    for (const Zassetsu kind : {Zassetsu::hachijuhachiya, Zassetsu::nihyakutoka})
        for (const Printed& p : everyEvent(kind)) {
            const long d = p.event->first;
            const int count = kind == Zassetsu::hachijuhachiya ? 88 : 210;
            EXPECT_EQ(*std::prev(std::upper_bound(risshun.begin(), risshun.end(), d)), d - count + 1) << d;
            EXPECT_EQ(p.event->doubt == ZassetsuDoubt::risshunOfOther, p.year == 1798 || p.year == 1844) << d;
            years.insert(p.year);
            if (p.year >= data::firstTrueSunYear) {
                const data::CivilDate g = cal::gregorianOf(d);
                EXPECT_TRUE(count == 88 ? g.month == 5 && g.day <= 3 : (g.month == 8 && g.day == 31) || (g.month == 9 && g.day <= 2)) << d;
            }
        }
    EXPECT_EQ(*years.begin(), 1656);
    EXPECT_EQ(years.count(1684), 1u);
    EXPECT_EQ(years.count(1685), 0u) << "left out at the 貞享 reform";
    EXPECT_EQ(years.count(1686), 1u);
    EXPECT_EQ(years.size(), static_cast<std::size_t>(data::lastYear - 1656));
    const auto kansei = model::zassetsuBetween(*model::zassetsuNamed("八十八夜"), cal::newYearOf(1798), cal::newYearOf(1799));
    ASSERT_EQ(kansei.size(), 1u);
    EXPECT_EQ(kansei.front()->first, day(1798, 5, 2)) << "from 修正宝暦暦's 立春 of 1798-02-04";
    EXPECT_EQ(*model::zassetsuDoubtText(*kansei.front()), "修正宝暦暦の立春から数える、寛政暦の立春からでは翌日");

    std::vector<long> setsubun;
    for (const Printed& p : everyEvent(Zassetsu::setsubun)) {
        setsubun.push_back(p.event->first);
        EXPECT_TRUE(std::binary_search(risshun.begin(), risshun.end(), p.event->first + 1)) << p.event->first;
    }
    EXPECT_EQ(setsubun.front(), day(1685, 2, 3)) << "貞享元年12月30日";
    EXPECT_EQ(cal::lunarDateOf(setsubun.front())->year, 1684);
    const std::size_t risshunFrom1685 = static_cast<std::size_t>(risshun.end() - std::lower_bound(risshun.begin(), risshun.end(), day(1685, 2, 4)));
    EXPECT_EQ(setsubun.size(), risshunFrom1685);
}

// The 雑節 that 天保暦 takes from the sun: data/tenpouterms.h keeps the theory's moments.
TEST(Zassetsu, TenpouMomentsAreTheTheorys) {
    for (int list = data::firstTrueList; list <= data::lastTrueList; ++list)
        for (std::size_t i = 0; i < data::tenpouZassetsuLongitudes.size(); ++i) {
            const model::truesun::KyotoMoment computed = model::truesun::momentInList(list, data::tenpouZassetsuLongitudes[i]);
            const data::TrueTermMoment& kept = data::tenpouZassetsuMoments[static_cast<std::size_t>(list - data::firstTrueList)][i];
            EXPECT_EQ(kept.days, computed.days) << list << " " << i;
            EXPECT_NEAR(kept.seconds, computed.seconds, 1) << list << " " << i;
        }
}

// The quick lookup of a day's 雑節 (a bit for each day, then a search) finds, on every day, just
// the events of its year and the year before whose days hold it, in order.
TEST(Zassetsu, EveryDayHoldsTheEventsWhoseDaysHoldIt) {
    std::size_t most = 0;
    for (long d = cal::firstDay; d <= data::lastLunisolarDay; ++d) {
        const int year = cal::lunarDateOf(d)->year;
        std::vector<const ZassetsuEvent*> expected;
        for (const int y : {year - 1, year}) {
            if (y < data::firstYear) continue;
            for (const ZassetsuEvent& e : model::zassetsuOf(y))
                if (e.first <= d && d <= e.last) expected.push_back(&e);
        }
        std::vector<const ZassetsuEvent*> found;
        model::forEachZassetsuOn(year, d, [&](const ZassetsuEvent& e) { found.push_back(&e); });
        ASSERT_EQ(found, expected) << d;
        most = std::max(most, found.size());
    }
    EXPECT_EQ(most, 2u) << "節分 on the last day of 冬土用, 八十八夜 in 春土用, a 社日 in 彼岸";
}

// A day's notes hold every 雑節 that covers it, with its day among its days; the texts of each day.
TEST(Zassetsu, ADaysNotesAndTheirTexts) {
    struct Row {
        long days;
        std::vector<std::string> notes;  // as the converter's column joins them
        std::string column;
        const char* why;
    };
    const Row rows[] = {
        {day(1700, 7, 19), {"夏土用入"}, "夏土用入", "元禄13年6月4日"},
        {day(1700, 7, 21), {"夏土用3日目"}, "夏土用3日目", "as a diary counts 土用三日目"},
        {day(1798, 5, 2), {"春土用14日目", "八十八夜（修正宝暦暦の立春から数える、寛政暦の立春からでは翌日）"}, "春土用14日目・八十八夜",
         "八十八夜 in 春土用"},
        {day(1701, 2, 4), {"冬土用18日目", "節分"}, "冬土用18日目・節分", "節分, the last day of 冬土用"},
        {day(1700, 3, 24), {"春彼岸入", "春社"}, "春彼岸入・春社", "a 社日 in 彼岸"},
        {day(1700, 3, 27), {"春彼岸中日"}, "春彼岸中日", ""},
        {day(1700, 6, 16), {"入梅（芒種の日を数えれば10日前）"}, "入梅", "a year whose 芒種 is a 壬 day"},
        {day(1700, 6, 17), {}, "", "no 雑節"},
    };
    for (const Row& r : rows) {
        const auto notes = model::dayNotesOf(r.days);
        ASSERT_TRUE(notes);
        std::vector<std::string> lines = model::dayNoteLines(*notes);
        std::vector<std::string> zassetsu;
        for (const std::string& line : lines)
            if (std::any_of(std::begin(model::zassetsuNames), std::end(model::zassetsuNames),
                            [&](const model::ZassetsuName& n) { return line.starts_with(n.name); }))
                zassetsu.push_back(line);
        EXPECT_EQ(zassetsu, r.notes) << r.why;
        std::string column;
        model::appendZassetsuText(column, *notes);
        EXPECT_EQ(column, r.column) << r.why;
    }
}

}  // namespace
