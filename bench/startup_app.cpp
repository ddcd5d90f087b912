// Starts like the program ("program" or no argument) and quits once the first page is painted,
// or, with "bare", does the same for a bare main window with an empty table of 1176 x 6: the
// processes whose time and peak memory bench/run compares. On the offscreen platform (the default)
// a window is exposed as it is shown; on a real display (QT_QPA_PLATFORM=xcb, under Xvfb) once the
// server, and the window manager, have mapped it: in either case the process waits until the
// window is exposed and what it asked to paint is painted. Two suffixes make variants of the
// bare window, for reference:
//   -japanese  adds one label in the page's font with the characters of a calendar page, to
//              show what the Japanese face alone costs;
//   -flat      draws the table's scroll bars and headers with the grids' own style, to show what
//              the platform style's drawing (its helper threads) costs.
// After the variant, "--count-paints" prints the number of paint events the window's widgets
// received until the first page was painted, so that bench/run can check that each variant really
// paints and say how often; "--report" prints the moment the first page was painted, on the
// steady clock (CLOCK_MONOTONIC), so that bench/run times the start-up from the process's launch
// to its first page, and not its teardown.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "form1.h"
#include "gridstyle.h"
#include "translations.h"

namespace {

// Counts the paint events delivered to any widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

std::unique_ptr<QMainWindow> bareWindow(bool japanese, bool flat) {
    auto window = std::make_unique<QMainWindow>();
    auto* central = new QWidget(window.get());
    auto* layout = new QVBoxLayout(central);
    if (japanese) {
        auto* label = new QLabel(QString::fromUtf8("701 年　大宝(ﾀｲﾎｳ) 辛丑の年\n甲乙丙丁戊己庚辛壬癸 子丑寅卯辰巳午未申酉戌亥\n"
                                                   "きのえ きのと ひのえ ひのと つちのえ つちのと かのえ かのと みずのえ みずのと\n"
                                                   "ね うし とら う たつ み うま ひつじ さる とり いぬ い 朔日 月 閏 表内数字は現行西暦（グレゴリオ暦）の月日"));
        label->setFont(nurukata::ui::pageFont(10));
        layout->addWidget(label);
    }
    auto* table = new QTableWidget(1176, 6);
    if (flat) nurukata::ui::GridStyle::install(*table);
    layout->addWidget(table);
    window->setCentralWidget(central);
    window->showMaximized();
    return window;
}

// Returns: once the window is exposed, and so painted as far as it was exposed; false when it is
// not exposed within a few seconds (no display, or no window manager that maps it).
bool waitUntilExposed(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    constexpr int patienceMilliseconds = 10000;
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        if (clock.elapsed() > patienceMilliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Paints now what is still to be painted (a window exposed before its page was drawn: the offscreen
// platform exposes a window as it is shown), and nothing that is painted already; the platform
// would otherwise wait a few milliseconds before it asks.
void paintWhatIsPending(QWidget& window) {
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* variant = argc > 1 ? argv[1] : "";
    const bool bare = std::strncmp(variant, "bare", 4) == 0;
    const bool japanese = bare && std::strstr(variant, "-japanese") != nullptr;
    const bool flat = bare && std::strstr(variant, "-flat") != nullptr;
    const bool countPaints = argc > 2 && std::strcmp(argv[2], "--count-paints") == 0;
    const bool report = argc > 2 && std::strcmp(argv[2], "--report") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PaintCounter counter;
    if (countPaints) app.installEventFilter(&counter);
    std::unique_ptr<QMainWindow> window;
    if (bare) {
        window = bareWindow(japanese, flat);
    } else {
        nurukata::ui::installQtTranslations(app, QLocale());  // as the program's main does
        auto form = std::make_unique<nurukata::ui::Form1>();
        form->startUp();
        window = std::move(form);
    }
    if (!waitUntilExposed(*window)) return 1;
    paintWhatIsPending(*window);
    const auto painted = std::chrono::steady_clock::now();
    if (countPaints) std::printf("%d\n", counter.paints);
    if (report) std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(painted.time_since_epoch()).count()));
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
