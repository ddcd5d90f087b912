#pragma once
// The year model: the current year, its decoded record and the running Gregorian date with which
// the views walk through the year's lunisolar months and days. It knows nothing of the window.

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
    friend bool operator==(const Month&, const Month&) = default;
};

// One day as the day walk gives it.
struct Day {
    int column;              // the month's place in the year, 1..13, the leap month counted
    int month;               // month number, as in Month
    bool leap;
    int day;                 // day of the lunar month, 1..30
    int length;              // the month's length, 29 or 30
    int cycle;               // the day's cycle number, 1..60
    data::CivilDate date;    // its Gregorian date
};

struct YearModel {
    explicit YearModel(const data::Tables& tables = data::builtinTables) : tables(&tables) {}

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

    // The year update: brings nen into 698..1872 (storing it back), then decodes its record and
    // sets February. Every page starts with it.
    void update();
    // The walk start: the running date to New Year's day; month 1, mask of month 1.
    void walkStart();
    // The date advance: moves the running date on by n >= 1 days, carrying into later months.
    void advance(int n) {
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
    void eto() { nichieto = data::eto(gnen, gtsuki, gnichi); }
    // The day step: nichieto one on (60 followed by 1) and the running date one day on.
    void dayStep() {
        nichieto = nichieto == data::cycleLength ? 1 : nichieto + 1;
        advance(1);
    }

    data::Record record() const { return {daishou, ganjitsu}; }
    int regularLength() const { return data::regularLength(record(), monthMask); }
    int leapLength() const { return data::leapLength(record()); }
    data::CivilDate running() const { return {gnen, gtsuki, gnichi}; }

    // The month walk: visit(const Month&) for each month of the current year in order
    // (1, 2, ..., uruu, the leap month, uruu + 1, ..., 12). Preconditions: update() was run.
    template <class Visit>
    void monthWalk(Visit&& visit);

    // The day walk: visit(const Day&) for every day of the current year in order, counting the
    // cycle on by one from New Year's day. Preconditions: update() was run.
    template <class Visit>
    void dayWalk(Visit&& visit);

private:
    const data::Tables* tables;

    template <class Visit>
    void walkMonthDays(int column, bool leap, int length, Visit& visit);
};

template <class Visit>
void YearModel::monthWalk(Visit&& visit) {
    walkStart();
    for (;;) {
        int length = regularLength();
        eto();
        visit(Month{monthCounter, false, length, running(), nichieto});
        if (monthCounter == uruu) {
            advance(length);
            length = leapLength();
            eto();
            visit(Month{monthCounter, true, length, running(), nichieto});
        }
        if (++monthCounter == 13) return;  // no advance after the last month
        monthMask >>= 1;
        advance(length);
    }
}

template <class Visit>
void YearModel::dayWalk(Visit&& visit) {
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
void YearModel::walkMonthDays(int column, bool leap, int length, Visit& visit) {
    for (int d = 1; d <= length; ++d) {
        visit(Day{column, monthCounter, leap, d, length, nichieto, running()});
        dayStep();
    }
}

// The months of a year, by the month walk of a model of its own (the year is clamped first).
std::vector<Month> monthsOf(int year, const data::Tables& tables = data::builtinTables);
// Every day of a year, by the day walk of a model of its own (the year is clamped first).
std::vector<Day> daysOf(int year, const data::Tables& tables = data::builtinTables);

}  // namespace nurukata::model
