// Finding a date from an old document or a Western source: the search field, the status line
// with the full conversion, the tooltips of days and years, Julian dates, and the keyboard.

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>

#include "model/convert.h"
#include "model/query.h"
#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/texts.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

void Form1::createSearch() {
    auto* corner = new QWidget(menuBar());
    corner->setFont(zoom.font(10));  // set before its children are made, which then take it
    auto* layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 4, 0);
    searchField = new QLineEdit(corner);
    searchField->setPlaceholderText(QStringLiteral("天正十年六月二日 / 1582-07-01"));
    searchField->setClearButtonEnabled(true);
    searchField->setMinimumWidth(zoom.pixels(200));
    searchField->setToolTip(QStringLiteral("和暦（天正十年六月二日、元弘三年五月晦日）、西暦（1582-07-01）、"
                                           "ユリウス暦（J1582-06-21）、元号（天正）を入れて Enter"));
    julianBox = new QCheckBox(QStringLiteral("ユリウス暦"), corner);
    julianBox->setToolTip(QStringLiteral("西暦の月日を当時のヨーロッパの暦で示す: 1582年10月4日まではユリウス暦、15日からはグレゴリオ暦"));
    layout->addWidget(searchField);
    layout->addWidget(julianBox);
    menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
    connect(searchField, &QLineEdit::returnPressed, this, &Form1::search);
    // The same page again, with its Western dates in the other reckoning.
    connect(julianBox, &QCheckBox::toggled, this, [this] {
        if (model.nen == 0) return;  // before start-up there is no page
        surface->Cls();
        act();
    });
    // The status line is made by the first message: nothing is said before a search.
}

void Form1::createShortcuts() {
    mnu1back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    mnu1go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    mnu10back->setShortcut(QKeySequence(Qt::Key_PageUp));
    mnu10go->setShortcut(QKeySequence(Qt::Key_PageDown));
    mnu100back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    mnu100go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    mnunenhyou->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    const auto add = [this](QKeySequence keys, auto handler) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    firstYear = add(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToYear(data::firstYear); });
    lastYear = add(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goToYear(data::lastYear); });
    add(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        searchField->setFocus(Qt::ShortcutFocusReason);
        searchField->selectAll();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Command8_Click(); });
}

void Form1::createToolTips() {
    // A day of the calendar: its full conversion. A blank cell or a caption: nothing.
    Grid2->setToolTips([this](int row, int col) {
        if (row < 1 || col < 1) return QString();
        const auto day = model::dayAt(model.nen, col, row);
        return day ? qs(model::describe(*day)) : QString();
    });
    // A year of the chronology: its first and last day.
    Grid1->setToolTips([](int row, int) {
        const int year = row + data::kijun;
        return row >= 1 && year <= data::lastYear ? qs(model::describeYear(year)) : QString();
    });
}

void Form1::goToYear(int year) {
    model.nen = year;
    grd2();
}

void Form1::search() {
    const model::QueryResult result = model::findDate(searchField->text().toStdString());
    if (const auto* message = std::get_if<model::Message>(&result)) {
        tell(qs(message->text));  // nothing else changes
        return;
    }
    const model::Found& found = std::get<model::Found>(result);
    goToYear(found.year);
    if (found.day) Grid2->selectCell(found.day->day, found.day->column);
    tell(qs(found.description));
}

// The status line, made and shown by its first message.
void Form1::tell(const QString& message) {
    QStatusBar* line = statusBar();
    line->showMessage(message);
    line->show();
}

data::CivilDate Form1::shownDate(data::CivilDate gregorian) const {
    if (!julianBox->isChecked()) return gregorian;
    return data::europeanFromDays(data::daysFromCivil(gregorian.year, gregorian.month, gregorian.day));
}

}  // namespace nurukata::ui
