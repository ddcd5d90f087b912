#pragma once
// The one window: the page of the current year (its header line, then the calendar grid Grid2
// with the legend, or the month list beside the chronology grid Grid1), three buttons, a menu bar
// of eight commands with the finder at its right end, and the status line with the last
// conversion found. The window holds the year and the view and forwards each of its procedures
// to the view that draws that part of the page; every change of year or view goes through one
// function, which takes the status line and the grids' selections with the page it leaves.

#include <QMainWindow>

#include <QString>

#include <memory>
#include <optional>

#include "model/day.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/yearmodel.h"

#include "grid.h"
#include "printout.h"
#include "settings.h"
#include "zoom.h"

class QAction;
class QPagedPaintDevice;
class QPushButton;
class QScrollArea;

namespace nurukata::ui {

class CalendarView;
class ChronologyView;
class Finder;
class HeaderLine;
class MonthList;
class StatusLine;
class TextScanWindow;
class TextSurface;
class YearExport;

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

    // Start-up, as the window is loaded: shows the window with a wait line, fills the
    // chronology, then draws the calendar view of 701. Hidden: the same page, drawn in a window
    // that is never shown, for a printout made from the command line.
    enum class Showing { shown, hidden };
    void startUp(Showing showing = Showing::shown);

    // What the page on screen shows: its year and its view.
    int year() const { return model.nen; }
    View view() const { return currentView; }

    // Shows what a text names, as typing it into the search field and pressing Enter does; not
    // typed, it is not remembered among the searches.
    void find(const QString& text);

    // Prints the page as a page, on a printer or into a PDF: a caption that names the year, the
    // header line, the legend or the month list, the whole calendar grid with the day of the
    // conversion framed or a page full of the chronology's rows around the year, every other line
    // of the page, and the conversion of the status line; scaled to the paper, in the orientation
    // that fits it better, under the title "ヌルカタ 1582年 天正10年".
    // Returns: false when the device cannot be opened (nothing is printed).
    bool printPage(QPagedPaintDevice& device);

protected:
    // Keeps where the windows stood for the next run.
    void closeEvent(QCloseEvent* event) override;

private:
    // --- building the window (form1.cpp) ---
    void createSurface();
    void createButtons();
    void createViews();
    void createMenus();
    void createFinder();
    void createShortcuts();
    void createGridMenus();

    // --- the page (page.cpp): the procedures that draw it, each through its view ---
    void act();         // draws the page of the current year in the current view
    void printnengo();  // the header line: year, era, cycle name
    void hyouji();      // the month list, beside the chronology
    void hyouji2();     // the calendar grid of the year, with its legend
    void ichiran();     // fills the chronology, once, at start-up
    // The one place that says which Western calendar the page gives its months and days in.
    model::EuropeanCalendar reckoning() const;
    void fitPage();     // lets the window scroll to every part of the page
    void repaintBarsBesideScrolledPage();
    PageToPrint pageToPrint() const;

    // --- navigation (form1.cpp) ---
    // The one way the view changes: clears the page, shows the view's grid and hides the other,
    // and clears the status line and both grids' selections, which belonged to the page before.
    // The caller then draws the page (act, or act2).
    void showView(View view);
    void grd2();        // shows the calendar view and draws the page: every year step ends here
    // A year opened shows its first month: the months scrolled to in the year before mean
    // nothing in it.
    void showFirstMonth();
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

    // --- what the finder found, and the page's keys and menus (form1.cpp) ---
    // The calendar view of the year found, its day selected, and the conversion in the status line.
    void showFound(int year, int day, int column, const QString& conversion);
    // The calendar's current cell moved by a key: the status line converts the day it is on, so
    // that it never speaks of a day that is no longer the one selected.
    void showDayOfCell(int row, int col);
    // The page scrolls, in a window smaller than it, until a box of it (a grid's cell) is in view.
    void bringIntoView(QRect box);
    // Copies a text and says so in the status line for a moment.
    void copy(const QString& text);
    void pageTakesKeys();       // the keyboard goes to the grid on screen
    void showCurrentYearRow();  // Ctrl+J: the chronology, at the current year's row
    // Alt+← (戻る) in the chronology: the calendar that was left for it, with the day that was
    // clicked (or selected) there selected again and converted in the status line.
    void backToCalendar();
    void tellWayBack();  // in the chronology opened from the calendar: Alt+← and Ctrl+J
    // 文章から日付を探す… (Ctrl+Shift+F): its window, made the first time; a date chosen in it opens here.
    void createTextScan();
    void showTextScan();

    const Zoom zoom;
    Settings settings;  // what the user set, kept between runs: read by the parts made below
    model::YearModel model;  // the current year (model.nen), brought into the calendar by each page
    View currentView = View::calendar;
    // The calendar that the chronology on screen was opened from, for 戻る: its year, and the day
    // that was clicked or selected in it.
    struct LeftCalendar {
        int year;
        std::optional<Cell> day;
    };
    std::optional<LeftCalendar> leftCalendar;

    QScrollArea* pageArea = nullptr;  // scrolls the page when the window is smaller than it
    TextSurface* surface = nullptr;   // the page, on which the text is printed and the controls stand

    // The views, each drawing its part of the page and keeping what it shows to itself.
    std::unique_ptr<HeaderLine> headerLine;
    std::unique_ptr<MonthList> monthList;
    std::unique_ptr<CalendarView> calendarView;
    std::unique_ptr<ChronologyView> chronologyView;
    std::unique_ptr<StatusLine> statusLine;
    Finder* finder = nullptr;  // the search field and the ユリウス暦 box, owned by the menu bar
    std::unique_ptr<YearExport> yearExport;

    Grid* Grid1 = nullptr;            // the chronology of all years, the chronology view's
    Grid* Grid2 = nullptr;            // the calendar of the current year, the calendar view's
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
    QAction* currentYearAction = nullptr;  // Ctrl+J, in the chronology's menu too
    QAction* backAction = nullptr;         // 戻る (Alt+←), in the chronology's menu too
    QAction* textScanAction = nullptr;     // 文章から日付を探す…, beside the finder
    TextScanWindow* textScan = nullptr;    // its window, a child of this one
};

}  // namespace nurukata::ui
