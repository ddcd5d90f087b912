#pragma once
// The year model: the current year, its decoded record and the running Gregorian date with which
// the views walk through the year's lunisolar months and days. It knows nothing of the window.
// The walk is the calendar's one algorithm: the page walks the year it shows, and the years that
// every conversion reads were laid out by the same walk at compile time (model/calendar.h).

#include <algorithm>
#include <array>
#include <vector>

#include "data/rules.h"
#include "data/tables.h"

namespace nurukata::model {

// One month as the month walk gives it.
struct Month {
    int number;              // 1..12; a leap month bears the number of the month it follows
    bool leap;               // the leap month (閏)
    int length;              // 29 or 30
    data::CivilDate first;   // Gregorian date of its first day
    int cycle;               // cycle number of its first day (朔日干支), 1..60
    int offset = 0;          // its first day counted from New Year's day, [0, 355]: 0 for month 1
    friend constexpr bool operator==(const Month&, const Month&) = default;
};

// One day of a lunisolar year, as the day walk gives it and as the laid-out years find it.
struct Day {
    int year;                // the lunisolar year, named by the Gregorian year of its New Year
    int column;              // the month's place in the year, 1..13, the leap month counted
    int month;               // month number, as in Month
    bool leap;
    int day;                 // day of the lunar month, 1..30
    int length;              // the month's length, 29 or 30
    int cycle;               // the day's cycle number, 1..60
    data::CivilDate date;    // its Gregorian date
};

struct YearModel {
    // --- state of the current year, as the year update leaves it ---
    int nen = 0;              // the current year; 698..1872 after the year update
    int nenidx = 0;           // nen - kijun, the index of the year's record: 1..1175
    int neneto = 0;           // the year's cycle number, 1..60
    unsigned daishou = 0;     // month bits and leap month of the record
    unsigned ganjitsu = 0;    // New Year's month and day, and the leap month's length
    int uruu = 0;             // the month that the leap month follows, 0 = none
    int tsukisu = 0;          // months in the year, 12 or 13, set by the day walk
    // tsukinissu: Gregorian month lengths 1..12, February set for nen by the year update.
    std::array<int, 13> tsukinissu = data::gregorianMonthLengths;

    // --- the walk: running Gregorian date, day cycle, and the walk's two working values ---
    int gnen = 0;             // running Gregorian year: nen, or nen + 1 late in the year
    int gtsuki = 0;           // running Gregorian month, 1..12
    int gnichi = 0;           // running Gregorian day, 1..31
    int nichieto = 0;         // cycle number of a day, 1..60
    unsigned monthMask = 0;   // the bit of daishou that holds the current regular month
    int monthCounter = 0;     // the current regular month, 1..12

    // The year update: brings nen into 698..1872 (storing it back), then decodes its record from
    // the one table store and sets February. Every page starts with it.
    constexpr void update() {
        nen = std::clamp(nen, data::firstYear, data::lastYear);
        nenidx = nen - data::kijun;
        neneto = data::nenEto(nen);
        const data::Record r = data::decode(data::builtinTables.nendata[static_cast<std::size_t>(nenidx)]);
        daishou = r.daishou;
        ganjitsu = r.ganjitsu;
        uruu = data::uruuOf(r);
        // One February length serves the whole walk: every year ends before 23 February of the next.
        tsukinissu[2] = data::isGregorianLeap(nen) ? 29 : 28;
    }
    // The walk start: the running date to New Year's day; month 1, mask of month 1.
    constexpr void walkStart() {
        gnen = nen;
        gtsuki = data::newYearMonth(record());
        gnichi = data::newYearDay(record());
        monthCounter = 1;
        monthMask = data::firstMonthMask;
    }
    // The date advance: moves the running date on by n >= 1 days, carrying into later months.
    constexpr void advance(int n) {
        gnichi += n;
        while (gnichi > tsukinissu[static_cast<std::size_t>(gtsuki)]) {
            gnichi -= tsukinissu[static_cast<std::size_t>(gtsuki)];
            if (++gtsuki == 13) {
                gtsuki = 1;
                ++gnen;
            }
        }
    }
    // eto: nichieto = the cycle number of the running date.
    constexpr void eto() { nichieto = data::eto(gnen, gtsuki, gnichi); }
    // The day step: nichieto one on (60 followed by 1) and the running date one day on.
    constexpr void dayStep() {
        nichieto = nichieto == data::cycleLength ? 1 : nichieto + 1;
        advance(1);
    }

    constexpr data::Record record() const { return {daishou, ganjitsu}; }
    constexpr int regularLength() const { return data::regularLength(record(), monthMask); }
    constexpr int leapLength() const { return data::leapLength(record()); }
    constexpr data::CivilDate running() const { return {gnen, gtsuki, gnichi}; }

    // The month walk: visit(const Month&) for each month of the current year in order
    // (1, 2, ..., uruu, the leap month, uruu + 1, ..., 12). Preconditions: update() was run.
    template <class Visit>
    constexpr void monthWalk(Visit&& visit);

    // The day walk: visit(const Day&) for every day of the current year in order, counting the
    // cycle on by one from New Year's day. Preconditions: update() was run.
    template <class Visit>
    constexpr void dayWalk(Visit&& visit);

private:
    template <class Visit>
    constexpr void walkMonthDays(int column, bool leap, int length, Visit& visit);
};

template <class Visit>
constexpr void YearModel::monthWalk(Visit&& visit) {
    walkStart();
    int offset = 0;  // the running date, counted from New Year's day
    const auto moveOn = [&](int days) {
        advance(days);
        offset += days;
    };
    for (;;) {
        int length = regularLength();
        eto();
        visit(Month{monthCounter, false, length, running(), nichieto, offset});
        if (monthCounter == uruu) {
            moveOn(length);
            length = leapLength();
            eto();
            visit(Month{monthCounter, true, length, running(), nichieto, offset});
        }
        if (++monthCounter == 13) return;  // no advance after the last month
        monthMask >>= 1;
        moveOn(length);
    }
}

template <class Visit>
constexpr void YearModel::dayWalk(Visit&& visit) {
    walkStart();
    eto();
    tsukisu = uruu != 0 ? 13 : 12;
    int column = 0;
    for (; monthCounter <= 12; ++monthCounter) {
        walkMonthDays(++column, false, regularLength(), visit);
        if (monthCounter == uruu) walkMonthDays(++column, true, leapLength(), visit);
        monthMask >>= 1;
    }
}

template <class Visit>
constexpr void YearModel::walkMonthDays(int column, bool leap, int length, Visit& visit) {
    for (int d = 1; d <= length; ++d) {
        visit(Day{nen, column, monthCounter, leap, d, length, nichieto, running()});
        dayStep();
    }
}

// The months of a year, by the month walk of a model of its own (the year is clamped first).
std::vector<Month> monthsOf(int year);
// Every day of a year, by the day walk of a model of its own (the year is clamped first).
std::vector<Day> daysOf(int year);

}  // namespace nurukata::model
