#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "ui/chronology.h"
#include "ui/grid.h"
#include "ui/gridstyle.h"
#include "ui/places.h"
#include "ui/texts.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

namespace {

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
    createGrids();
    createMenus();
    createSearch();
    createShortcuts();
    createToolTips();
    createGridMenus();
    setGeometry(restoredPlace.on(zoom));
}

Form1::~Form1() = default;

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

void Form1::createGrids() {
    Grid2 = new Grid(surface, zoom, QStringLiteral("Grid2"));
    Grid2->setGeometry(grid2Place.on(zoom));
    Grid1 = new Grid(surface, zoom, QStringLiteral("Grid1"));
    Grid1->setGeometry(grid1Place.on(zoom));
    connect(Grid1, &Grid::click, this, &Form1::Grid1_Click);
    connect(Grid2, &Grid::click, this, &Form1::Grid2_Click);
    connect(Grid2, &Grid::keyMoved, this, &Form1::showDayOfCell);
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

// --- start-up -------------------------------------------------------------------------------

void Form1::startUp(Showing showing) {
    Grid1->setVisible(false);
    Grid2->setVisible(false);
    Command1->setVisible(false);
    Command7->setVisible(false);
    Command8->setVisible(false);
    if (showing == Showing::shown) showMaximized();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    surface->CurrentY = 100;
    showWaitLine(QStringLiteral("     暫くお待ちください。"));
    for (std::size_t n = 1; n < etomeiText.size(); ++n) etomeiText[n] = qs(data::builtinTables.etomei[n]);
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
}

// Prints a wait line and lets the window paint it, without handling any input meanwhile.
void Form1::showWaitLine(const QString& text) {
    surface->print({text});
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// --- navigation -----------------------------------------------------------------------------

void Form1::showView(View view) {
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
    clearStatus();
}

void Form1::grd2() {
    showView(View::calendar);
    act();
}

void Form1::act2() {
    model.nen = yearOfRow(Grid1->SelStartRow());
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
    showView(View::chronology);
    act();
}

void Form1::Grid1_Click() {
    showView(View::calendar);
    act2();
}

void Form1::Grid2_Click() {
    showView(View::chronology);
    act();
}

void Form1::Command7_Click() { endProgram(); }
void Form1::mnuend_Click() { endProgram(); }

void Form1::endProgram() {
    close();
    QCoreApplication::quit();
}

}  // namespace nurukata::ui
