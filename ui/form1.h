#pragma once
// The one window: the page of the current year (its header line, then the calendar grid Grid2
// with the legend, or the month list beside the chronology grid Grid1), three buttons, a menu bar
// of eight commands with the search field at its right end, and the status line with the last
// conversion found. Every change of year or view goes through one function, which takes the
// status line and the calendar's selection with the page it leaves.

#include <QMainWindow>

#include <QPoint>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "data/tables.h"
#include "model/day.h"
#include "model/era.h"
#include "model/yearmodel.h"
#include "ui/zoom.h"

class QAction;
class QCheckBox;
class QDialog;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QScrollArea;
class QStatusBar;

namespace nurukata::ui {

class Grid;
struct Printout;
class SearchField;
class TextSurface;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    enum class View {
        calendar,    // Grid2: the year day by day, with the legend
        chronology,  // Grid1: every year, with the month list of the current year beside it
    };

    // zoom: how much larger than its own pixels the page is drawn (see Zoom); by default, as
    // large as the screen allows.
    explicit Form1(QWidget* parent = nullptr, std::optional<Zoom> zoom = std::nullopt);
    ~Form1() override;

    // Start-up, as the window is loaded: shows the window with a wait line, fills the chronology
    // from the tables (filled by the seven initialisations as the program was built), then draws the calendar view of 701. Hidden: the same page, drawn in a
    // window that is never shown, for a printout made from the command line.
    enum class Showing { shown, hidden };
    void startUp(Showing showing = Showing::shown);

    // What the page on screen shows: its year and its view.
    int year() const { return model.nen; }
    View view() const { return currentView; }

    // Shows what a text names, as typing it into the search field and pressing Enter does.
    void find(const QString& text);

    // Prints the page as a page: the header line, the legend or the month list, the whole
    // calendar grid or the chronology's rows in view, every other line of the page, and the
    // conversion of the status line; scaled to the paper, in the orientation that fits it better.
    // Returns: false when the printer cannot be opened (nothing is printed).
    bool printPage(QPrinter& printer);

private:
    // --- building the window (form1.cpp, search.cpp, keys.cpp) ---
    void createSurface();
    void createButtons();
    void createGrids();
    void createMenus();
    void createSearch();
    void createShortcuts();
    void createToolTips();
    void createGridMenus();

    // --- the page (page.cpp, calendarview.cpp, chronology.cpp) ---
    void act();         // draws the page of the current year in the current view
    void printnengo();  // the header line: year, era, cycle name
    void nenhoku();     // the southern court's part of the header line, 1331..1392
    void hyouji();      // the month list, beside the chronology
    void hyouji2();     // the calendar grid of the year, with its legend
    void etoitiran();   // the legend: the ten stems and twelve branches with their readings
    void ichiran();     // fills the chronology, once, at start-up
    // The one place that says which Western calendar the page gives its months and days in:
    // Gregorian, or with ユリウス暦 checked as Europe reckoned them in the year shown.
    model::EuropeanCalendar reckoning() const;
    // A Gregorian date as the page shows it in that reckoning.
    static data::CivilDate shownDate(data::CivilDate gregorian, model::EuropeanCalendar calendar);
    QString calendarNote() const;  // the note under the calendar grid
    void printWithin(int width, const QString& text);  // a text on as many lines as fit the width
    // The marks (cellmark bits) of a day of the calendar: the first day of an era (one of the
    // year's changes), a disputed month, a date never used.
    unsigned dayMarks(const model::Day& day, const std::vector<model::EraChange>& changes) const;
    // The lines under the calendar's note: the year's changes of era, its disputed months, the
    // end of the lunisolar calendar.
    void printCalendarLines(const std::vector<model::EraChange>& changes, model::EuropeanCalendar calendar);
    void fitPage();                // lets the window scroll to every part of the page

    // --- navigation (form1.cpp) ---
    // The one way the view changes: clears the page, shows the view's grid and hides the other,
    // and clears the status line and both grids' selections, which belonged to the page before.
    // The caller then draws the page (act, or act2).
    void showView(View view);
    void grd2();        // shows the calendar view and draws the page: every year step ends here
    void act2();        // opens the year of the row clicked in the chronology
    void goToYear(int year);  // the calendar view of a year, as a year step shows it
    void stepYear(int years);
    void mnu100back_Click();
    void mnu10back_Click();
    void mnu1back_Click();
    void mnu1go_Click();
    void mnu10go_Click();
    void mnu100go_Click();
    void mnunenhyou_Click();
    void Grid1_Click();
    void Grid2_Click();
    void Command8_Click();
    void Command7_Click();
    void mnuend_Click();
    void endProgram();
    void showWaitLine(const QString& text);

    // --- finding a date (search.cpp) ---
    void search();                                // reads the search field and shows what it names
    void tell(const QString& message);            // the status line says something else than a conversion
    void showConversion(const QString& text);     // the status line holds a conversion
    void clearStatus();
    // The calendar's current cell moved by a key: the status line converts the day it is on, so
    // that it never speaks of a day that is no longer the one selected.
    void showDayOfCell(int row, int col);
    void pageTakesKeys();                         // the keyboard goes to the grid on screen

    // --- copying and the grids' menus (copying.cpp) ---
    void copyConversion();                        // Ctrl+C
    void showCalendarMenu(int row, int col, QPoint at);
    void showChronologyMenu(int row, int col, QPoint at);
    void showCurrentYearRow();                    // Ctrl+J: the chronology, at the current year's row
    QString yearLine(int row) const;              // a chronology row as copied
    void saveYearAs();                            // この年を CSV で保存… (export.cpp)

    // --- keys (keys.cpp) and printing (printout.cpp) ---
    void showKeys();                              // F1: the キー操作 dialog
    Printout printout() const;                    // the page on screen, laid out for paper

    const Zoom zoom;
    std::array<QString, data::cycleLength + 1> etomeiText;  // the cycle names, converted once for the window
    model::YearModel model;         // the current year (model.nen) and its walk
    View currentView = View::calendar;

    QScrollArea* pageArea = nullptr;  // scrolls the page when the window is smaller than it
    TextSurface* surface = nullptr;   // the page, on which the text is printed and the controls stand
    Grid* Grid1 = nullptr;            // the chronology of all years
    Grid* Grid2 = nullptr;            // the calendar of the current year, day by day
    QPushButton* Command1 = nullptr;  // "click somewhere in the table below": an instruction only
    QPushButton* Command8 = nullptr;  // 印　刷: print the page, after a preview
    QPushButton* Command7 = nullptr;  // 終　了: end the program

    // The menu bar, left to right.
    QAction* mnuend = nullptr;      // 閉じる
    QAction* mnu100back = nullptr;  // 100年前
    QAction* mnu10back = nullptr;   // 10年前
    QAction* mnu1back = nullptr;    // 1年前
    QAction* mnu1go = nullptr;      // 1年後
    QAction* mnu10go = nullptr;     // 10年後
    QAction* mnu100go = nullptr;    // 100年後
    QAction* mnunenhyou = nullptr;  // 年表

    // Finding a date: the search field and the Julian dates box at the right end of the menu bar.
    SearchField* searchField = nullptr;
    QCheckBox* julianBox = nullptr;     // ユリウス暦: Western dates as Europe reckoned them then
    QStatusBar* statusLine = nullptr;   // made by its first message
    QLabel* statusText = nullptr;       // what the status line says
    QString conversion;                 // what the status line converts, when it holds a conversion

    // Made when first asked for.
    QMenu* calendarMenu = nullptr;      // right-click on the calendar
    QMenu* chronologyMenu = nullptr;    // right-click on the chronology
    QAction* copyDayAction = nullptr;   // この日の換算をコピー, for menuCell
    QAction* copyYearAction = nullptr;  // この年をコピー, for menuCell's row
    QAction* currentYearAction = nullptr;  // Ctrl+J, in the chronology's menu too
    std::pair<int, int> menuCell{0, 0}; // the cell (row, col) that the open menu is about
    QDialog* keysDialog = nullptr;
    QString exportFolder;               // where the last year was saved, offered for the next one
};

}  // namespace nurukata::ui
