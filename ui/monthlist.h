#pragma once
// The month list, printed beside the chronology: a row for each month of the year with the cycle
// name of its first day, its length and the Western date on which it began, then what the
// published tables say otherwise of its months.

#include <QString>

#include "model/day.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"

namespace nurukata::ui {

class TextSurface;

class MonthList {
public:
    explicit MonthList(TextSurface& page) : page_(page) {}

    // hyouji: prints the list of a year (698..1872), its Western dates in the reckoning, from
    // y = 50 down.
    void hyouji(int year, model::EuropeanCalendar calendar);

private:
    void printWithin(int width, const QString& text);  // a text on as many lines as fit the width

    TextSurface& page_;
};

}  // namespace nurukata::ui
