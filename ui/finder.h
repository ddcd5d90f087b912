#pragma once
// The finder: the search field at the right end of the menu bar, which reads a date from an old
// document or a Western source (or a year, or an era) and says what it names, and remembers the
// last searches that found something; beside it the ユリウス暦 box, which asks for Western dates
// as Europe reckoned them then, and the 暦注 box, which asks for the year's solar terms under the
// calendar. The boxes stay as the user last left them, from one run to the next.

#include <QObject>
#include <QString>

#include "model/day.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"

#include "history.h"
#include "zoom.h"

class QCheckBox;
class QMenu;
class QMenuBar;

namespace nurukata::ui {

class SearchField;
class Settings;

class Finder : public QObject {
    Q_OBJECT
public:
    // Puts the field and the boxes in the bar's right corner; the boxes and the searches are kept
    // in `settings`.
    Finder(QMenuBar& bar, Zoom zoom, Settings& settings);

    // Reads a text as typing it into the field and pressing Enter does, but leaves it out of the
    // searches remembered: it was not typed.
    void find(const QString& text);
    // Ctrl+F: the keyboard to the field, its text selected.
    void takeKeys();

    // The Western calendar in which a year's page gives its months and days: Gregorian, or with
    // the box checked as Europe reckoned them in that year.
    model::EuropeanCalendar reckoningOf(int year) const;
    // Whether the calendar lists its year's solar terms under it: the 暦注 box is checked.
    bool listsSolarTerms() const;

signals:
    // What was typed names a date or a year: the lunisolar year to show, the cell of the day
    // (day and column; 0 and 0 for a year or an era), and the conversion to tell the user. After
    // 1872 the year is a Gregorian one, which has no page, and the conversion says so.
    void found(int year, int day, int column, const QString& conversion);
    // What was typed cannot be read, or names nothing in the calendar: the message that says why.
    void refused(const QString& message);
    // Esc in the field: the keyboard goes back to the page.
    void escapePressed();
    // The ユリウス暦 box was checked or cleared.
    void reckoningChanged();
    // The 暦注 box was checked or cleared.
    void solarTermListChanged();

private:
    // Returns: whether what the field holds was found.
    bool search();
    void searchTyped();     // Enter, or a search chosen from the list: remembered when found
    void recall(int older);
    void showList();        // the searches remembered, under the field

    SearchField* field_;
    QCheckBox* julianBox_;
    QCheckBox* notesBox_;
    QMenu* list_;
    Settings& settings_;
    SearchHistory history_;
};

}  // namespace nurukata::ui
