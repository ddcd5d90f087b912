#pragma once
// The one window: its text surface, the calendar grid Grid2 and the chronology grid Grid1, three
// buttons and a menu bar of eight commands; the page drawn for the current year, and the commands
// that move between years and views. Which grid is visible is the only state of the view.

#include <QMainWindow>

#include <QString>

#include <array>
#include <optional>

#include "data/tables.h"
#include "model/yearmodel.h"
#include "ui/zoom.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace nurukata::ui {

class Grid;
class TextSurface;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // zoom: how much larger than its own pixels the page is drawn (see Zoom); by default, as
    // large as the screen allows.
    explicit Form1(QWidget* parent = nullptr, std::optional<Zoom> zoom = std::nullopt);
    ~Form1() override;

    // Start-up, as the window is loaded: shows the window with a wait line, fills the tables and
    // the chronology, then draws the calendar view of 701.
    void startUp();

    // Prints the window as it is shown, text and visible controls, onto an opened printer.
    // Returns: false when the printer cannot be opened (nothing is printed).
    bool printWindow(QPrinter& printer);

    // --- what the page is made of, for the views and for tests ---
    const Zoom zoom;
    data::Tables tables;            // the built-in tables, filled by start-up
    std::array<QString, data::cycleLength + 1> etomeiText;  // the cycle names, converted once for the window
    model::YearModel model{tables}; // the current year (model.nen) and its walk
    TextSurface* surface = nullptr; // the client area, on which the page is printed
    Grid* Grid1 = nullptr;          // the chronology of all years
    Grid* Grid2 = nullptr;          // the calendar of the current year, day by day
    QPushButton* Command1 = nullptr;  // "click somewhere in the table below": an instruction only
    QPushButton* Command8 = nullptr;  // 印　刷: print the window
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

    // Finding a date: the search field and the Julian dates box at the right end of the menu bar,
    // and the keys that go to the first and the last year.
    QLineEdit* searchField = nullptr;
    QCheckBox* julianBox = nullptr;  // ユリウス暦: Western dates as Europe reckoned them then
    QAction* firstYear = nullptr;    // Ctrl+Home
    QAction* lastYear = nullptr;     // Ctrl+End

    // --- the page ---
    void act();         // draws the page of the current year in the visible view
    void printnengo();  // the header line: year, era, cycle name
    void nenhoku();     // the southern court's part of the header line, 1331..1392
    void hyouji();      // the month list, beside the chronology
    void hyouji2();     // the calendar grid of the year, with its legend
    void etoitiran();   // the legend: the ten stems and twelve branches with their readings
    void ichiran();     // fills the chronology, once, at start-up

    // --- navigation ---
    void grd2();        // shows the calendar view and draws the page
    void act2();        // opens the year of the row clicked in the chronology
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

    // --- finding a date ---
    void search();                  // reads the search field and shows what it names
    void goToYear(int year);        // the calendar view of a year, as a year step shows it
    // A Gregorian date as the views show it: unchanged, or as Europe reckoned it when julianBox is checked.
    data::CivilDate shownDate(data::CivilDate gregorian) const;
    QString calendarNote() const;   // the note under the calendar grid

private:
    void createSurface();
    void createButtons();
    void createGrids();
    void createMenus();
    void createSearch();
    void createShortcuts();
    void createToolTips();
    void tell(const QString& message);
    void stepYear(int years);
    void showWaitLine(const QString& text);
    void endProgram();
};

}  // namespace nurukata::ui
