#pragma once
// A started window at the page's own scale, and ways to read its page back.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPushButton>
#include <QString>

#include <memory>

#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/textsurface.h"

namespace nurukata::test {

inline QString u8(const char* text) { return QString::fromUtf8(text); }

class Window : public testing::Test {
protected:
    static void SetUpTestSuite() {
        form = new ui::Form1(nullptr, ui::Zoom{1.0});
        form->startUp();
    }
    static void TearDownTestSuite() {
        delete form;
        form = nullptr;
    }

    // The calendar view of a year, as the year-step menus leave it.
    static void showCalendar(int year) {
        form->model.nen = year;
        form->grd2();
    }
    // The chronology view of a year, as "年表" leaves it.
    static void showChronology(int year) {
        form->model.nen = year;
        form->mnunenhyou_Click();
    }
    static QString line(int y) { return form->surface->lineAt(y); }
    static QString header() { return line(5); }
    // The month list's row i (0-based), at y = 75 + 20 i.
    static QString monthRow(int i) { return line(75 + 20 * i); }
    static QString calendarCell(int row, int col) { return form->Grid2->cell(row, col); }
    static QString chronologyCell(int row, int col) { return form->Grid1->cell(row, col); }

    static inline ui::Form1* form = nullptr;
};

}  // namespace nurukata::test
