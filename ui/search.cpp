// Finding a date from an old document or a Western source: the search field, the status line
// with the full conversion, the tooltips of days and years, and Julian dates.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "model/query.h"
#include "model/sentences.h"
#include "ui/chronology.h"
#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/search.h"
#include "ui/texts.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

void Form1::createSearch() {
    auto* corner = new QWidget(menuBar());
    corner->setFont(zoom.font(10));  // set before its children are made, which then take it
    auto* layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 4, 0);
    searchField = new SearchField(corner);
    searchField->setObjectName(QStringLiteral("searchField"));
    searchField->setPlaceholderText(QStringLiteral("天正十年六月二日 / 1582-07-01"));
    searchField->setClearButtonEnabled(true);
    searchField->setMinimumWidth(zoom.pixels(200));
    searchField->setToolTip(QStringLiteral("和暦（天正十年六月二日、元弘三年五月晦日）、西暦（1582-07-01）、"
                                           "ユリウス暦（J1582-06-21）、元号（天正）を入れて Enter"));
    julianBox = new QCheckBox(QStringLiteral("ユリウス暦"), corner);
    julianBox->setObjectName(QStringLiteral("julianBox"));
    julianBox->setToolTip(QStringLiteral("西暦の月日を当時のヨーロッパの暦で示す: 1582年10月4日まではユリウス暦、15日からはグレゴリオ暦"));
    layout->addWidget(searchField);
    layout->addWidget(julianBox);
    menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
    connect(searchField, &QLineEdit::returnPressed, this, &Form1::search);
    connect(searchField, &SearchField::escapePressed, this, &Form1::pageTakesKeys);
    // The same page again, with its Western dates in the other reckoning; what the status line
    // and the selection say of it stays true.
    connect(julianBox, &QCheckBox::toggled, this, [this] {
        if (model.nen == 0) return;  // before start-up there is no page
        surface->Cls();
        act();
    });
}

void Form1::createToolTips() {
    // A day of the calendar: its full conversion. A blank cell or a caption: nothing.
    Grid2->setToolTips([this](int row, int col) {
        if (row < 1 || col < 1) return QString();
        const auto day = model::dayInColumn(model.nen, col, row);
        return day ? qs(model::describe(*day)) : QString();
    });
    // A year of the chronology: its first and last day.
    Grid1->setToolTips([](int row, int) {
        const int year = yearOfRow(row);
        return row >= 1 && year <= data::lastYear ? qs(model::describeYear(year)) : QString();
    });
}

void Form1::find(const QString& text) {
    searchField->setText(text);
    search();
}

void Form1::search() {
    const model::QueryResult result = model::findDate(searchField->text().toStdString());
    if (const auto* message = std::get_if<model::Message>(&result)) {
        tell(qs(message->text));  // nothing else changes, and the field keeps the keys for a correction
        return;
    }
    const model::Found& found = std::get<model::Found>(result);
    goToYear(found.year);
    if (found.day) Grid2->selectCell(found.day->day, found.day->column);
    showConversion(qs(found.description));
    pageTakesKeys();
}

void Form1::pageTakesKeys() { (currentView == View::calendar ? Grid2 : Grid1)->view()->setFocus(Qt::OtherFocusReason); }

// The status line is made by its first message. Its text is a label rather than a status
// message, which the menu bar would wipe out as the pointer passes over a command; it can be
// selected with the mouse.
void Form1::tell(const QString& message) {
    if (statusLine == nullptr) {
        statusLine = statusBar();
        statusLine->setObjectName(QStringLiteral("statusLine"));
        statusLine->setSizeGripEnabled(false);
        statusText = new QLabel(statusLine);
        statusText->setObjectName(QStringLiteral("statusText"));
        statusText->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long conversion (a change of era, a remark on the era written, a disputed month) wraps
        // onto a second line rather than widening the window or being cut.
        // Two lines always, so that the page does not move when a message is longer.
        statusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        statusText->setWordWrap(true);
        statusText->setFixedHeight(2 * statusText->fontMetrics().lineSpacing() + 2);
        statusLine->addWidget(statusText, 1);
    }
    conversion.clear();
    statusText->setText(message);
    statusLine->show();
}

void Form1::showConversion(const QString& text) {
    tell(text);
    conversion = text;
}

void Form1::showDayOfCell(int row, int col) {
    if (const auto day = model::dayInColumn(model.nen, col, row)) {
        showConversion(qs(model::describe(*day)));
    } else {
        clearStatus();
    }
}

void Form1::clearStatus() {
    conversion.clear();
    if (statusText != nullptr) statusText->clear();
}

}  // namespace nurukata::ui
