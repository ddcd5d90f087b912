#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

#include "data/kijun.h"

#include "calendarview.h"
#include "chronology.h"
#include "copying.h"
#include "export.h"
#include "exposure.h"
#include "finder.h"
#include "grid.h"
#include "gridstyle.h"
#include "headerline.h"
#include "keys.h"
#include "monthlist.h"
#include "places.h"
#include "statusline.h"
#include "textscan.h"
#include "textsurface.h"

namespace nurukata::ui {

namespace {

const QString windowPlaceKey = QStringLiteral("window/geometry");

Zoom zoomForScreen(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen != nullptr ? Zoom::forScreen(screen->availableGeometry().size()) : Zoom{};
}

}  // namespace

Form1::Form1(QWidget* parent, std::optional<Zoom> zoomFactor)
    : QMainWindow(parent), zoom(zoomFactor.value_or(zoomForScreen(this))) {
    // The program's one window gives the application its font, so that every widget, the
    // toolkit's own parts too (line edit, status bar, dialogs), sets its text in the one face and
    // size already loaded for the page.
    QApplication::setFont(zoom.font(10));
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ヌルカタ"));
    createSurface();
    createButtons();
    createViews();
    createMenus();
    createFinder();
    createShortcuts();
    createTextScan();
    createGridMenus();
    // Restored (un-maximised), the window stands where the user last left it, or where the
    // layout puts it; it is still shown maximised.
    if (!restoreGeometry(settings.value(windowPlaceKey).toByteArray())) setGeometry(restoredPlace.on(zoom));
}

Form1::~Form1() = default;

void Form1::closeEvent(QCloseEvent* event) {
    settings.setValue(windowPlaceKey, saveGeometry());
    if (textScan != nullptr && textScan->isVisible()) textScan->keepPlace();
    QMainWindow::closeEvent(event);
}

void Form1::createSurface() {
    surface = new TextSurface(nullptr, zoom);
    surface->setObjectName(QStringLiteral("surface"));
    // A window smaller than the page scrolls; a larger one shows the page at its top left.
    pageArea = new QScrollArea(this);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    pageArea->setFrameShape(QFrame::NoFrame);
    pageArea->setFocusPolicy(Qt::NoFocus);  // the keys stay with the grids and the menus' shortcuts
    pageArea->setBackgroundRole(QPalette::Base);
    pageArea->setWidgetResizable(true);
    pageArea->setWidget(surface);
    GridStyle::install(*pageArea);
    setCentralWidget(pageArea);
}

void Form1::createButtons() {
    const auto make = [this](const char* name, const QString& caption, const Place& place) {
        auto* button = new QPushButton(caption, surface);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(place.on(zoom));
        button->setFont(zoom.font(10));  // explicit: a platform theme may give buttons a font of their own
        return button;
    };
    Command1 = make("Command1", QStringLiteral("下表のどこかをクリックしてください。"), command1Place);
    Command8 = make("Command8", QStringLiteral("印　刷"), command8Place);
    Command7 = make("Command7", QStringLiteral("終　了"), command7Place);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    // Command1 has no action: its caption only tells the user what to do.
}

void Form1::createViews() {
    headerLine = std::make_unique<HeaderLine>(*surface);
    monthList = std::make_unique<MonthList>(*surface);
    calendarView = std::make_unique<CalendarView>(*surface, zoom);
    chronologyView = std::make_unique<ChronologyView>(*surface, zoom);
    statusLine = std::make_unique<StatusLine>(*this);
    Grid2 = &calendarView->grid();
    Grid1 = &chronologyView->grid();
    connect(Grid1, &Grid::click, this, &Form1::Grid1_Click);
    connect(Grid2, &Grid::click, this, &Form1::Grid2_Click);
    connect(Grid2, &Grid::keyMoved, this, &Form1::showDayOfCell);
    connect(Grid1, &Grid::keyMoved, this, [this](int row, int col) { bringIntoView(Grid1->cellBox({row, col})); });
}

void Form1::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(zoom.font(10));  // the page's own font, as for the buttons
    const auto add = [bar, this](const char* name, const QString& caption, void (Form1::*handler)()) {
        QAction* action = bar->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuend = add("mnuend", QStringLiteral("閉じる"), &Form1::mnuend_Click);
    mnu100back = add("mnu100back", QStringLiteral("100年前"), &Form1::mnu100back_Click);
    mnu10back = add("mnu10back", QStringLiteral("10年前"), &Form1::mnu10back_Click);
    mnu1back = add("mnu1back", QStringLiteral("1年前"), &Form1::mnu1back_Click);
    mnu1go = add("mnu1go", QStringLiteral("1年後"), &Form1::mnu1go_Click);
    mnu10go = add("mnu10go", QStringLiteral("10年後"), &Form1::mnu10go_Click);
    mnu100go = add("mnu100go", QStringLiteral("100年後"), &Form1::mnu100go_Click);
    mnunenhyou = add("mnunenhyou", QStringLiteral("年表"), &Form1::mnunenhyou_Click);
}

void Form1::createFinder() {
    finder = new Finder(*menuBar(), zoom, settings);
    connect(finder, &Finder::found, this, &Form1::showFound);
    // Nothing else changes, and the field keeps the keys for a correction.
    connect(finder, &Finder::refused, this, [this](const QString& message) { statusLine->tell(message); });
    connect(finder, &Finder::escapePressed, this, &Form1::pageTakesKeys);
    // The same page again, with its Western dates in the other reckoning; what the status line
    // and the selection say of it stays true.
    connect(finder, &Finder::reckoningChanged, this, [this] {
        if (model.nen != 0) act();  // before start-up there is no page
    });
    // The same page again, with the list of its solar terms under the calendar or without it.
    connect(finder, &Finder::solarTermListChanged, this, [this] {
        if (model.nen != 0) act();
    });
}

// The menus' keys, and the window's own commands, each with its key.
void Form1::createShortcuts() {
    mnu1back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    mnu1go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    mnu10back->setShortcut(QKeySequence(Qt::Key_PageUp));
    mnu10go->setShortcut(QKeySequence(Qt::Key_PageDown));
    mnu100back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    mnu100go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    mnunenhyou->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    const auto add = [this](const char* name, const QString& text, QKeySequence keys, auto handler) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("firstYear", QStringLiteral("最初の年（698年）"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToYear(data::firstYear); });
    add("lastYear", QStringLiteral("最後の年（1872年）"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goToYear(data::lastYear); });
    currentYearAction = add("currentYear", QStringLiteral("年表で表示中の年の行へ"), QKeySequence(Qt::CTRL | Qt::Key_J),
                            [this] { showCurrentYearRow(); });
    backAction = add("back", QStringLiteral("戻る（年表を開く前の暦へ）"), QKeySequence(Qt::ALT | Qt::Key_Left), [this] { backToCalendar(); });
    backAction->setEnabled(false);
    add("find", QStringLiteral("日付を探す（検索欄へ）"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { finder->takeKeys(); });
    add("copy", QStringLiteral("状態行の換算をコピー"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copy(statusLine->conversion()); });
    add("print", QStringLiteral("印刷（プレビューから）"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Command8_Click(); });
    add("quit", QStringLiteral("終了"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { endProgram(); });
    add("keys", QStringLiteral("使い方（キー、印、入力の形、右クリック）"), QKeySequence(Qt::Key_F1), [this] { showKeyList(*this); });
    textScanAction = add("textScanOpen", QStringLiteral("文章から日付を探す…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                         [this] { showTextScan(); });
}

// Its button stands in the menu bar just before the finder's field, so that the menu bar keeps its
// eight commands and the right end its ユリウス暦 box.
void Form1::createTextScan() {
    auto* button = new QToolButton(menuBar());
    button->setObjectName(QStringLiteral("textScanButton"));
    button->setDefaultAction(textScanAction);
    button->setAutoRaise(true);
    QWidget* corner = menuBar()->cornerWidget(Qt::TopRightCorner);
    if (auto* row = corner != nullptr ? qobject_cast<QBoxLayout*>(corner->layout()) : nullptr) row->insertWidget(0, button);
}

void Form1::showTextScan() {
    if (textScan == nullptr) {
        textScan = new TextScanWindow(settings, this);
        connect(textScan, &TextScanWindow::dateChosen, this, [this](const QString& text) {
            find(text);
            raise();
            activateWindow();
        });
    }
    textScan->bringUp();
}

void Form1::createGridMenus() {
    auto* exportYear = new QAction(QStringLiteral("この年を CSV で保存…"), this);
    exportYear->setObjectName(QStringLiteral("exportYear"));
    yearExport = std::make_unique<YearExport>(settings);
    connect(exportYear, &QAction::triggered, this, [this] { yearExport->saveAs(*this, model.nen); });
    const auto copyIt = [this](const QString& text) { copy(text); };
    new CellMenu(*Grid2, "calendarMenu", {"copyDay", QStringLiteral("この日の換算をコピー")},
                 [this](int row, int col) { return calendarView->conversionAt(row, col); }, copyIt, {exportYear});
    new CellMenu(*Grid1, "chronologyMenu", {"copyYear", QStringLiteral("この年をコピー")},
                 [this](int row, int) { return chronologyView->yearLine(row); }, copyIt, {currentYearAction, backAction});
}

// --- start-up -------------------------------------------------------------------------------

void Form1::startUp(Showing showing) {
    Grid1->setVisible(false);
    Grid2->setVisible(false);
    Command1->setVisible(false);
    Command7->setVisible(false);
    Command8->setVisible(false);
    if (showing == Showing::shown) {
        showMaximized();
        ExposedFromBackingStore::install(*this);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    surface->CurrentY = 100;
    showWaitLine(QStringLiteral("     暫くお待ちください。"));
    // The tables were filled when the program was compiled (data::builtinTables).
    ichiran();
    surface->Cls();
    QApplication::restoreOverrideCursor();
    model.nen = 701;
    currentView = View::calendar;
    Grid2->setVisible(true);
    Command1->setVisible(true);
    Command7->setVisible(true);
    Command8->setVisible(true);
    act();
    pageTakesKeys();  // else the search field, first in line, would take the year keys
    if (const auto warning = settings.takeWarning()) statusLine->tell(*warning);
}

// Prints a wait line and lets the window paint it, without handling any input meanwhile.
void Form1::showWaitLine(const QString& text) {
    surface->print({text});
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// --- navigation -----------------------------------------------------------------------------

void Form1::showView(View view) {
    // The calendar left for the chronology, which 戻る returns to; the day the keyboard is on is the
    // one the click that left it was on.
    if (view == View::chronology && currentView == View::calendar) {
        const std::optional<Cell> day = Grid2->focusCell();
        leftCalendar = LeftCalendar{model.nen, day && !calendarView->conversionAt(day->row, day->col).isEmpty() ? day : std::nullopt};
    } else if (view == View::calendar) {
        leftCalendar.reset();
    }
    backAction->setEnabled(leftCalendar.has_value());
    surface->Cls();
    Grid* shown = view == View::calendar ? Grid2 : Grid1;
    Grid* hidden = view == View::calendar ? Grid1 : Grid2;
    // The keyboard stays with the page: a hidden grid would hand it on down the focus chain,
    // which may end in the search field, where the year keys edit text.
    const bool pageHadKeys = hidden->hasFocus();
    shown->setVisible(true);
    if (pageHadKeys) shown->view()->setFocus(Qt::OtherFocusReason);
    hidden->setVisible(false);
    currentView = view;
    // A selection belongs to the page it was made on: a chronology row picked before would
    // otherwise stay lit after the year has moved on.
    Grid1->clearSelection();
    Grid2->clearSelection();
    statusLine->clear();
}

void Form1::grd2() {
    showView(View::calendar);
    act();
    showFirstMonth();
}

// With the captions above and beside its first day.
void Form1::showFirstMonth() {
    calendarView->showFirstMonth();
    bringIntoView(Grid2->cellBox({1, 1}) | QRect(Grid2->view()->pos(), QSize(1, 1)));
}

void Form1::act2() {
    model.nen = chronologyView->clickedYear().value_or(model.nen);
    act();
}

void Form1::goToYear(int year) {
    model.nen = year;
    grd2();
}

void Form1::stepYear(int years) {
    model.nen += years;  // act brings it back into 698..1872
    grd2();
}

void Form1::mnu100back_Click() { stepYear(-100); }
void Form1::mnu10back_Click() { stepYear(-10); }
void Form1::mnu1back_Click() { stepYear(-1); }
void Form1::mnu1go_Click() { stepYear(1); }
void Form1::mnu10go_Click() { stepYear(10); }
void Form1::mnu100go_Click() { stepYear(100); }

void Form1::mnunenhyou_Click() {
    const bool fromCalendar = currentView == View::calendar;
    showView(View::chronology);
    act();
    if (fromCalendar) tellWayBack();
}

// A click on the header row names no year and changes nothing.
void Form1::Grid1_Click() {
    if (!chronologyView->clickedYear()) return;
    showView(View::calendar);
    act2();
    showFirstMonth();
}

// A click on the captions of months and days changes nothing.
void Form1::Grid2_Click() {
    if (calendarView->clickedCaption()) return;
    showView(View::chronology);
    act();
    tellWayBack();
}

// The chronology does not scroll to the year it was opened for: the status line says how to go
// back, and how to find the year's row.
void Form1::tellWayBack() {
    statusLine->tell(QStringLiteral("Alt+← で%1年の暦に戻ります。Ctrl+J で年表の%1年の行を表示します。").arg(model.nen));
}

void Form1::backToCalendar() {
    if (!leftCalendar || currentView != View::chronology) return;
    const LeftCalendar left = *leftCalendar;
    goToYear(left.year);
    if (left.day) {
        calendarView->selectDay(left.day->row, left.day->col);
        showDayOfCell(left.day->row, left.day->col);
    }
    pageTakesKeys();
}

void Form1::Command8_Click() {
    previewAndPrint(*this, [this] { return pageToPrint(); });
}

bool Form1::printPage(QPagedPaintDevice& device) { return printPageOn(device, pageToPrint()); }

void Form1::Command7_Click() { endProgram(); }
void Form1::mnuend_Click() { endProgram(); }

void Form1::endProgram() {
    close();
    QCoreApplication::quit();
}

// --- what the finder found, keys and menus ---------------------------------------------------

void Form1::find(const QString& text) { finder->find(text); }

void Form1::showFound(int year, int day, int column, const QString& conversion) {
    // A year after the lunisolar ones has no page: the page stays as it is.
    const bool hasPage = year <= data::lastYear;
    if (hasPage) goToYear(year);
    statusLine->showConversion(conversion);
    if (hasPage && day > 0) {
        calendarView->selectDay(day, column);
        bringIntoView(Grid2->cellBox({day, column}));
    }
    pageTakesKeys();
}

void Form1::showDayOfCell(int row, int col) {
    const QString conversion = calendarView->conversionAt(row, col);
    if (conversion.isEmpty()) {
        statusLine->clear();
    } else {
        statusLine->showConversion(conversion);
    }
    bringIntoView(Grid2->cellBox({row, col}));
}

void Form1::bringIntoView(QRect box) {
    constexpr int margin = 4;
    // The window lays itself out later, when the event loop comes to it: a status line just shown
    // takes room from the page, and a page just grown gives it more to scroll. The scroll is for
    // the window as it will stand, so that layout is done first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    pageArea->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + margin, box.height() / 2 + margin);
}

void Form1::copy(const QString& text) {
    if (copyText(text)) statusLine->sayBriefly(QStringLiteral("コピーしました"));
}

void Form1::pageTakesKeys() { (currentView == View::calendar ? Grid2 : Grid1)->view()->setFocus(Qt::OtherFocusReason); }

void Form1::showCurrentYearRow() {
    if (currentView != View::chronology) mnunenhyou_Click();
    chronologyView->showYearRow(model.nen);
    pageTakesKeys();
}

}  // namespace nurukata::ui
