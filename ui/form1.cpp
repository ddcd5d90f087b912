#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "ui/grid.h"
#include "ui/texts.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

namespace {

// A control's place on the window, in twips (15 to a pixel).
struct Place {
    int left, top, width, height;
    QRect on(Zoom zoom) const {
        return {zoom.fromTwips(left), zoom.fromTwips(top), zoom.fromTwips(width), zoom.fromTwips(height)};
    }
};

constexpr Place command1Place{7560, 0, 3015, 375};
constexpr Place command8Place{6600, 0, 975, 375};
constexpr Place command7Place{10560, 0, 975, 375};
constexpr Place grid2Place{1920, 360, 8655, 7335};
constexpr Place grid1Place{3360, 480, 8175, 7455};
constexpr Place restoredPlace{735, 2745, 10320, 5055};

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
    setWindowTitle(QStringLiteral("ヌルカタ"));
    createSurface();
    createButtons();
    createGrids();
    createMenus();
    createSearch();
    createShortcuts();
    createToolTips();
    setGeometry(restoredPlace.on(zoom));
}

Form1::~Form1() = default;

void Form1::createSurface() {
    surface = new TextSurface(this, zoom);
    setCentralWidget(surface);
}

void Form1::createButtons() {
    const auto make = [this](const QString& caption, const Place& place) {
        auto* button = new QPushButton(caption, surface);
        button->setGeometry(place.on(zoom));
        button->setFont(zoom.font(10));  // explicit: a platform theme may give buttons a font of their own
        return button;
    };
    Command1 = make(QStringLiteral("下表のどこかをクリックしてください。"), command1Place);
    Command8 = make(QStringLiteral("印　刷"), command8Place);
    Command7 = make(QStringLiteral("終　了"), command7Place);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    // Command1 has no action: its caption only tells the user what to do.
}

void Form1::createGrids() {
    Grid2 = new Grid(surface, zoom);
    Grid2->setGeometry(grid2Place.on(zoom));
    Grid1 = new Grid(surface, zoom);
    Grid1->setGeometry(grid1Place.on(zoom));
    connect(Grid1, &Grid::click, this, &Form1::Grid1_Click);
    connect(Grid2, &Grid::click, this, &Form1::Grid2_Click);
}

void Form1::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(zoom.font(10));  // the page's own font, as for the buttons
    const auto add = [bar, this](const QString& caption, void (Form1::*handler)()) {
        QAction* action = bar->addAction(caption);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuend = add(QStringLiteral("閉じる"), &Form1::mnuend_Click);
    mnu100back = add(QStringLiteral("100年前"), &Form1::mnu100back_Click);
    mnu10back = add(QStringLiteral("10年前"), &Form1::mnu10back_Click);
    mnu1back = add(QStringLiteral("1年前"), &Form1::mnu1back_Click);
    mnu1go = add(QStringLiteral("1年後"), &Form1::mnu1go_Click);
    mnu10go = add(QStringLiteral("10年後"), &Form1::mnu10go_Click);
    mnu100go = add(QStringLiteral("100年後"), &Form1::mnu100go_Click);
    mnunenhyou = add(QStringLiteral("年表"), &Form1::mnunenhyou_Click);
}

// --- start-up -------------------------------------------------------------------------------

void Form1::startUp() {
    Grid1->setVisible(false);
    Grid2->setVisible(false);
    Command1->setVisible(false);
    Command7->setVisible(false);
    Command8->setVisible(false);
    showMaximized();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    surface->CurrentY = 100;
    showWaitLine(QStringLiteral("     暫くお待ちください。"));
    data::fillTables(tables);  // shoki, shokib, shokic, shokid, shokie, shokif, shokig
    for (std::size_t n = 1; n < etomeiText.size(); ++n) etomeiText[n] = qs(tables.etomei[n]);
    ichiran();
    surface->Cls();
    QApplication::restoreOverrideCursor();
    model.nen = 701;
    Grid2->setVisible(true);
    Command1->setVisible(true);
    Command7->setVisible(true);
    Command8->setVisible(true);
    act();
}

// Prints a wait line and lets the window paint it, without handling any input meanwhile.
void Form1::showWaitLine(const QString& text) {
    surface->print({text});
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// --- navigation -----------------------------------------------------------------------------

void Form1::grd2() {
    Grid1->setVisible(false);
    Grid2->setVisible(true);
    surface->Cls();
    act();
}

void Form1::act2() {
    model.nen = Grid1->SelStartRow() + data::kijun;
    act();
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
    surface->Cls();
    Grid2->setVisible(false);
    Grid1->setVisible(true);
    act();
}

void Form1::Grid1_Click() {
    surface->Cls();
    Grid1->setVisible(false);
    Grid2->setVisible(true);
    act2();
}

void Form1::Grid2_Click() {
    surface->Cls();
    Grid2->setVisible(false);
    Grid1->setVisible(true);
    act();
}

void Form1::Command7_Click() { endProgram(); }
void Form1::mnuend_Click() { endProgram(); }

void Form1::endProgram() {
    close();
    QCoreApplication::quit();
}

// --- printing -------------------------------------------------------------------------------

void Form1::Command8_Click() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!printWindow(printer))
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("印刷できませんでした。プリンター「%1」を開けません。").arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()));
}

bool Form1::printWindow(QPrinter& printer) {
    // The client area is recorded as drawing commands, then replayed onto the printer: painted
    // straight onto a printer, widgets are turned into one bitmap and the printout loses its text.
    // The printer takes the recording's resolution so that fonts replay at the size they had.
    QPicture picture;
    surface->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    printer.setResolution(picture.logicalDpiX());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Scaled to fit the page, keeping the proportions of the window.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize shown = surface->size();
    const double scale = qMin(page.width() / shown.width(), page.height() / shown.height());
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return painter.end();
}

}  // namespace nurukata::ui
