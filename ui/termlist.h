#pragma once
// The year's solar terms under the calendar: a line that names the corner mark of their days,
// and with the 暦注 box checked, every term that falls in the year with its lunisolar and Western
// dates, what is uncertain about each, and how far the system's winter solstice lay from the sun's.

#include <QString>
#include <QStringList>

#include <list>
#include <vector>

#include "model/day.h"
#include "model/solarterms.h"
#include "textsurface.h"

namespace nurukata::ui {

class SolarTermList {
public:
    explicit SolarTermList(TextSurface& page) : page_(page) {}

    // Prints the terms of a year (those of model::termsWithin), from the print position's line
    // on, between `left` and `right` (page pixels); the Western dates in the reckoning. `listed`:
    // the whole list, else the line that names the mark.
    void print(int year, const std::vector<model::SolarTerm>& terms, model::EuropeanCalendar calendar, bool listed, int left, int right);

private:
    // A year's list as it was printed, each run's line counted from the list's top.
    struct Printed {
        int year;
        model::EuropeanCalendar calendar;
        int left, right;
        std::vector<PrintedRun> runs;
        int height;
    };

    void printList(int year, const std::vector<model::SolarTerm>& terms, model::EuropeanCalendar calendar, int left, int right);
    void printWrapped(const QString& text, int left, int right);
    void printTable(const QStringList& entries, int left, int right);

    TextSurface& page_;
    // The lists printed last, the most recent first: a year stepped to and back is printed as it
    // was, without making its texts again.
    std::list<Printed> printed_;
    // The lowest end of a list printed since the list was shown: the page keeps room down to it,
    // so that stepping from year to year does not make the page grow and shrink.
    int lowest_ = 0;
};

}  // namespace nurukata::ui
