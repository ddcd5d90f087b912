// The notes of a day, swept over every day of the lunisolar calendar: the 直 repeating on each
// 節, the solar month turning on each 節, the two lists of 宿 and their steps, 没日 in its years
// only, the days that bear a term or a 雑節, and 六曜 by the old rule of each month's first day.
// The 雑節 themselves are zassetsu_test.cpp's.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "data/solarterms.h"
#include "model/calendar.h"
#include "model/day.h"
#include "model/daynotes.h"
#include "model/notescalendar.h"
#include "model/solarterms.h"

namespace {

using namespace nurukata;
using model::DayNotes;
namespace cal = model::notescalendar;

long day(int y, int m, int d) { return data::daysFromCivil(y, m, d); }

bool isSetsuDay(const DayNotes& n) { return n.term && !n.term->chuki(); }

// Every day once, with the day before (from the calendar's second day on).
template <class Check>
void everyDay(Check&& check) {
    DayNotes before = *model::dayNotesOf(cal::firstDay);
    for (long d = cal::firstDay + 1; d <= data::lastLunisolarDay; ++d) {
        const auto notes = model::dayNotesOf(d);
        ASSERT_TRUE(notes) << d;
        check(d, *notes, before);
        before = *notes;
    }
}

// 十二直 runs on by one a day, except that on the day of a 節 the day before's is repeated; and
// 建 is the day whose branch is the solar month's. The solar month turns on each 節 and only there.
TEST(DayNotes, JunichokuRepeatsOnEachSetsuAndTheSolarMonthTurnsThere) {
    everyDay([](long d, const DayNotes& n, const DayNotes& before) {
        if (isSetsuDay(n)) {
            EXPECT_EQ(n.junichoku, before.junichoku) << d;
            EXPECT_EQ(n.setsuMonth, before.setsuMonth % 12 + 1) << d;
        } else {
            EXPECT_EQ(n.junichoku, (before.junichoku + 1) % 12) << d;
            EXPECT_EQ(n.setsuMonth, before.setsuMonth) << d;
        }
        const int solarMonthBranch = (n.setsuMonth + 1) % 12;  // 寅 = 2 for the month of 立春
        EXPECT_EQ(n.junichoku == 0, cal::cycleIndexOf(d) % 12 == solarMonthBranch) << d;
    });
    const DayNotes risshun = *model::dayNotesOf(day(1860, 2, 4));
    ASSERT_TRUE(risshun.term);
    EXPECT_EQ(model::termName(*risshun.term), "立春");
    EXPECT_EQ(model::setsuMonthText(risshun.setsuMonth, risshun.lunarYear), "寅（立春から）");
}

// 廿八宿 (1685..1872) steps by one each day; 廿七宿 (801..1684) starts each month at the table's
// 宿 (the leap month as its month) and steps by one within it; before 801 there is none.
TEST(DayNotes, ShukuOfBothLists) {
    everyDay([](long d, const DayNotes& n, const DayNotes& before) {
        const cal::LunarDate date = *cal::lunarDateOf(d);
        if (date.year < data::first27ShukuYear) {
            EXPECT_EQ(n.shuku, -1) << d;
        } else if (date.year < data::first28ShukuYear) {
            EXPECT_FALSE(n.shuku28);
            if (date.day == 1) {
                EXPECT_EQ(model::shukuText(n), data::shuku27MonthStarts[static_cast<std::size_t>(date.month - 1)]) << d;
            } else {
                EXPECT_EQ(n.shuku, (before.shuku + 1) % 27) << d;
            }
        } else {
            EXPECT_TRUE(n.shuku28);
            if (before.shuku28) {
                EXPECT_EQ(n.shuku, (before.shuku + 1) % 28) << d;
            }
        }
    });
}

// 没日 only in 698..1684, five or six a year; none under the Edo systems.
TEST(DayNotes, BotsunichiInItsYearsOnly) {
    for (int y = data::firstYear; y <= data::lastYear; ++y) {
        int count = 0;
        const long end = y < data::lastYear ? cal::newYearOf(y + 1) : data::lastLunisolarDay + 1;
        for (long d = cal::newYearOf(y); d < end; ++d) count += model::dayNotesOf(d)->botsunichi;
        if (y > data::lastBotsunichiYear) {
            EXPECT_EQ(count, 0) << y;
        } else {
            // 5.24 a year by the mean sun's excess over 360 days, in 354..385 days
            EXPECT_GE(count, 4) << y;
            EXPECT_LE(count, 6) << y;
        }
    }
}

// In 858..861 大衍暦 and 五紀暦 were used side by side: 五紀暦 moves 43 没日 and, with the terms it
// puts a day later, the solar month and the 十二直 of 7 days (figures of the independent
// computation from both systems' constants); those days say what 五紀暦 gives.
TEST(DayNotes, WhatTheOtherSystemOfAChangeoverGives) {
    int botsunichi = 0, solarMonth = 0;
    for (long d = cal::newYearOf(858); d < cal::newYearOf(862); ++d) {
        const DayNotes n = *model::dayNotesOf(d);
        if (!n.other) continue;
        EXPECT_EQ(n.other->system, data::TermSystem::goki) << d;
        botsunichi += n.other->botsunichi != n.botsunichi;
        solarMonth += n.other->setsuMonth != n.setsuMonth;
        EXPECT_EQ(n.other->setsuMonth != n.setsuMonth, n.other->junichoku != n.junichoku) << d << ": the 直 moves with the month";
    }
    EXPECT_EQ(botsunichi, 43);
    EXPECT_EQ(solarMonth, 7);
    struct Row {
        long days;
        std::vector<std::string> lines;  // all but 六曜's
        const char* why;
    };
    const Row rows[] = {
        {day(859, 3, 7),
         {"驚蟄（2月節）（改暦期で暦法が定かでない（五紀暦では翌日））", "節月 卯（驚蟄から）、五紀暦では寅（立春から）", "十二直 平、五紀暦では定",
          "五紀暦では没日", "廿七宿 女"},
         "五紀暦's 驚蟄 a day later: the month of 寅 and its 直 run on one day more, and the day is its 没日"},
        {day(858, 1, 25), {"節月 丑（小寒から）", "十二直 危", "没日、五紀暦では没日でない", "廿七宿 奎", "冬土用9日目"}, "a 没日 of 大衍暦 only"},
        {day(1844, 2, 5), {"節月 丑（小寒から）、天保暦では寅（立春から）", "十二直 満、天保暦では除", "廿八宿 張", "冬土用19日目", "節分"},
         "天保暦's 立春 a day before the one 寛政暦 put in 天保14年's last month"},
    };
    for (const Row& r : rows) {
        std::vector<std::string> lines = model::dayNoteLines(*model::dayNotesOf(r.days));
        lines.pop_back();
        EXPECT_EQ(lines, r.lines) << r.why;
    }
}

// 六曜 by the old rule: the first day of 正月 and 7月 is 先勝, of 2月 and 8月 友引, of 3月 and 9月
// 先負, of 4月 and 10月 仏滅, of 5月 and 11月 大安, of 6月 and 12月 赤口; a leap month as its month.
// The finder asks for a year's days of a term or a 雑節 without looking at each day: over the
// whole calendar, those are the days whose notes have them (a 雑節 of several days on its first).
TEST(DayNotes, TheDaysOfATermOrAZassetsuInASpanAreTheDaysThatBearThem) {
    std::vector<long> terms;
    std::vector<std::pair<const model::ZassetsuEvent*, long>> firstDays;
    const auto note = [&](long d, const DayNotes& notes) {
        if (notes.term) terms.push_back(d);
        for (const model::ZassetsuOnDay& z : notes.zassetsu)
            if (z.event != nullptr && z.day == 1) firstDays.emplace_back(z.event, d);
    };
    note(cal::firstDay, *model::dayNotesOf(cal::firstDay));
    everyDay([&](long d, const DayNotes& notes, const DayNotes&) { note(d, notes); });
    const long end = data::lastLunisolarDay + 1;
    std::vector<long> found = model::termDaysBetween(cal::firstDay - 400, end + 400);
    EXPECT_EQ(found, terms);
    for (const model::ZassetsuName& name : model::zassetsuNames) {
        std::vector<long> expected;
        for (const auto& [event, d] : firstDays)
            if (event->kind == name.kind && (name.season == model::Season::none || event->season == name.season)) expected.push_back(d);
        std::vector<long> between;
        for (const model::ZassetsuEvent* e : model::zassetsuBetween(name, cal::firstDay, end)) between.push_back(e->first);
        EXPECT_EQ(between, expected) << name.name;
        EXPECT_FALSE(between.empty()) << name.name;
    }
    // A span cut anywhere: a year that begins after its 立春, a 13-month year, the changeover of 1684/85.
    for (const auto& [from, to] : {std::pair{day(1684, 1, 1), day(1686, 1, 1)}, {day(1582, 2, 7), day(1582, 2, 8)}, {day(1873, 1, 1), end + 10}}) {
        std::vector<long> expected;
        std::copy_if(terms.begin(), terms.end(), std::back_inserter(expected), [&](long d) { return d >= from && d < to; });
        EXPECT_EQ(model::termDaysBetween(from, to), expected) << from;
    }
}

TEST(DayNotes, RokuyoOfEachMonthsFirstDay) {
    const char* firstDays[] = {"先勝", "友引", "先負", "仏滅", "大安", "赤口"};
    for (int y : {1582, 1700, 1860}) {
        cal::forEachMonth(y, [&](const cal::LunarMonth& m) {
            EXPECT_EQ(model::rokuyoText(model::dayNotesOf(m.first)->rokuyo), firstDays[(m.number - 1) % 6]) << y << " " << m.number;
        });
    }
    EXPECT_EQ(model::rokuyoText(model::dayNotesOf(day(703, 5, 24))->rokuyo), "仏滅") << "閏4月1日 of 703";
}

// The notes' calendar finds a day's month on its own: it is the calendar's date of every day.
TEST(DayNotes, TheNotesCalendarsDateIsTheCalendars) {
    for (long d = cal::firstDay; d <= data::lastLunisolarDay; ++d) {
        const auto mine = cal::lunarDateOf(d);
        const auto theirs = model::lunisolarDateOf(d);
        ASSERT_TRUE(mine && theirs) << d;
        ASSERT_EQ(mine->year, theirs->year) << d;
        ASSERT_EQ(mine->month, theirs->month) << d;
        ASSERT_EQ(mine->leap, theirs->leap) << d;
        ASSERT_EQ(mine->day, theirs->day) << d;
    }
}

// The converter asks for the notes of a day it has already looked up, whose lunisolar date it holds:
// they are the notes of its day count, on every day the calendar gives, the unused days of 明治5年
// (none) among them.
TEST(DayNotes, ADayLookedUpHasTheNotesOfItsDayCount) {
    for (long d = cal::firstDay; d <= data::lastDay; ++d) {
        const auto info = model::dayOf(d);
        ASSERT_TRUE(info) << d;
        const auto mine = model::dayNotesOf(*info);
        const auto theirs = model::dayNotesOf(d);
        ASSERT_EQ(mine.has_value(), theirs.has_value()) << d;
        if (!theirs) continue;
        ASSERT_EQ(mine->setsuMonth, theirs->setsuMonth) << d;
        ASSERT_EQ(mine->junichoku, theirs->junichoku) << d;
        ASSERT_EQ(mine->botsunichi, theirs->botsunichi) << d;
        ASSERT_EQ(mine->shuku, theirs->shuku) << d;
        ASSERT_EQ(mine->shuku28, theirs->shuku28) << d;
        ASSERT_EQ(mine->term.has_value(), theirs->term.has_value()) << d;
        if (theirs->term) {
            ASSERT_EQ(mine->term->index, theirs->term->index) << d;
        }
        for (std::size_t i = 0; i < model::maxZassetsuOnADay; ++i) {
            ASSERT_EQ(mine->zassetsu[i].event, theirs->zassetsu[i].event) << d;
            ASSERT_EQ(mine->zassetsu[i].day, theirs->zassetsu[i].day) << d;
        }
        ASSERT_EQ(mine->rokuyo, theirs->rokuyo) << d;
    }
}

// The notes end with the lunisolar calendar: nothing before New Year 698 or after 明治5年12月2日.
TEST(DayNotes, OnlyWithinTheLunisolarCalendar) {
    EXPECT_FALSE(model::dayNotesOf(cal::firstDay - 1));
    EXPECT_TRUE(model::dayNotesOf(cal::firstDay));
    EXPECT_TRUE(model::dayNotesOf(day(1872, 12, 31)));
    EXPECT_FALSE(model::dayNotesOf(day(1873, 1, 1))) << "明治5年12月3日 was never used";
}

// A day's lines: the term first with what is uncertain about it, 六曜 last with its remark.
TEST(DayNotes, Lines) {
    const std::vector<std::string> issued = model::dayNoteLines(*model::dayNotesOf(day(1848, 2, 5)));
    ASSERT_GE(issued.size(), 4u);
    EXPECT_EQ(issued.front(), "立春（正月節）（頒暦の日付による（計算上は前日の23時57分））");
    EXPECT_EQ(issued.back(), "六曜 " + std::string(model::rokuyoText(model::dayNotesOf(day(1848, 2, 5))->rokuyo)) + "（" +
                                 std::string(model::rokuyoRemark()) + "）");
    // 1798's 八十八夜 counts from the 立春 shown, 修正宝暦暦's of 1798-02-04: 寛政暦's was a day later.
    const std::vector<std::string> kansei = model::dayNoteLines(*model::dayNotesOf(day(1798, 5, 2)));
    EXPECT_NE(std::find(kansei.begin(), kansei.end(), "八十八夜（修正宝暦暦の立春から数える、寛政暦の立春からでは翌日）"), kansei.end());
    const std::vector<std::string> heian = model::dayNoteLines(*model::dayNotesOf(day(870, 8, 22)));
    EXPECT_EQ(heian.front(), "処暑（7月中）");
    EXPECT_NE(std::find(heian.begin(), heian.end(), "没日"), heian.end());
    EXPECT_EQ(std::count_if(heian.begin(), heian.end(), [](const std::string& l) { return l.starts_with("廿七宿 "); }), 1);
}

}  // namespace
