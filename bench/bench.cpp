// Benchmarks of what the user waits for: the calendar walks, start-up, and a year step in either
// view, each beside a baseline measured in the same run (bench/run turns them into ratios).

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QTableView>
#include <QTableWidget>

#include "data/kijun.h"
#include "data/rules.h"
#include "data/solarterms.h"
#include "model/daynotes.h"
#include "model/truesun.h"
#include "model/yearmodel.h"

#include "form1.h"
#include "grid.h"

namespace {

using nurukata::model::YearModel;
using nurukata::ui::Form1;
using nurukata::ui::Zoom;

// --- the core walks -------------------------------------------------------------------------

void BM_MonthWalksOfAllYears(benchmark::State& state) {
    YearModel model;
    for (auto _ : state) {
        int months = 0;
        for (int y = nurukata::data::firstYear; y <= nurukata::data::lastYear; ++y) {
            model.nen = y;
            model.update();
            model.monthWalk([&](const nurukata::model::Month& m) { months += m.length; });
        }
        benchmark::DoNotOptimize(months);
    }
}
BENCHMARK(BM_MonthWalksOfAllYears)->Unit(benchmark::kMicrosecond);

void BM_DayWalksOfAllYears(benchmark::State& state) {
    YearModel model;
    for (auto _ : state) {
        int cycles = 0;
        for (int y = nurukata::data::firstYear; y <= nurukata::data::lastYear; ++y) {
            model.nen = y;
            model.update();
            model.dayWalk([&](const nurukata::model::Day& d) { cycles += d.cycle; });
        }
        benchmark::DoNotOptimize(cycles);
    }
}
BENCHMARK(BM_DayWalksOfAllYears)->Unit(benchmark::kMicrosecond);

// --- the day notes: every day of a year, as a tooltip loop or the converter asks them --------

// The notes of every day of a Gregorian year: 1582 under 宣明暦's mean sun, 1860 under 天保暦's
// true sun.
void BM_DayNotesOfEveryDayOfAYear(benchmark::State& state) {
    const int year = static_cast<int>(state.range(0));
    const long first = nurukata::data::daysFromCivil(year, 1, 1), last = nurukata::data::daysFromCivil(year, 12, 31);
    benchmark::DoNotOptimize(nurukata::model::dayNotesOf(first));
    for (auto _ : state) {
        int sum = 0;
        for (long d = first; d <= last; ++d) sum += nurukata::model::dayNotesOf(d)->junichoku;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DayNotesOfEveryDayOfAYear)->Arg(1582)->Arg(1860)->Unit(benchmark::kMicrosecond);

// What the first visit of a year before 1844 costs with the 暦注 box checked: the sun's winter
// solstice, by the true sun, against which the list says how far the system's lay (once a year).
void BM_TrueSolsticeOfAYear(benchmark::State& state) {
    const auto near = static_cast<double>(nurukata::data::daysFromCivil(1581, 12, 22) + nurukata::data::unixEpochJdn);  // its noon, as a JD
    for (auto _ : state) benchmark::DoNotOptimize(nurukata::model::truesun::momentOfLongitude(nurukata::data::termLongitude(0), near));
}
BENCHMARK(BM_TrueSolsticeOfAYear)->Unit(benchmark::kMicrosecond);

// --- start-up: the window made, filled and its first page painted ---------------------------

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        Form1 window(nullptr, Zoom{1.0});
        window.startUp();
        window.repaint();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// A bare main window with an empty table of 1176 x 6, shown and painted. Until it is exposed a
// window paints nothing when asked to repaint, so it is exposed first (which paints it once), as
// the program's window is by its first wait line.
void BM_StartUpBaseline(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        auto* table = new QTableWidget(1176, 6, &window);
        window.setCentralWidget(table);
        window.showMaximized();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        window.repaint();
    }
}
BENCHMARK(BM_StartUpBaseline)->Unit(benchmark::kMillisecond);

// --- a year step: from the menu's command until the new page is painted ---------------------

QAction* command(Form1& window, const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); }
QTableView* gridView(Form1& window, const char* name) { return window.findChild<QTableView*>(QString::fromLatin1(name)); }

Form1& startedWindow() {
    static Form1* window = [] {
        auto* w = new Form1(nullptr, Zoom{1.0});
        w->startUp();
        w->repaint();
        return w;
    }();
    return *window;
}

// What the event loop does after each step: the objects a step let go of (the scroll bars'
// animations) are deleted. Without it they pile up over the thousands of steps a benchmark
// takes, and each step after them is slower than in the program.
void deleteWhatWasLetGo() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Steps the window between 1300 and 1301, drawing each year, for as long as the benchmark runs.
void stepYears(benchmark::State& state, Form1& w) {
    w.find(QStringLiteral("1300"));
    QAction* forward = command(w, "mnu1go");
    QAction* back = command(w, "mnu1back");
    bool ahead = true;
    for (auto _ : state) {
        (ahead ? forward : back)->trigger();  // 1301 and 1300 in turn
        ahead = !ahead;
        w.repaint();
        deleteWhatWasLetGo();
    }
}

void BM_YearStepCalendar(benchmark::State& state) { stepYears(state, startedWindow()); }
BENCHMARK(BM_YearStepCalendar)->Unit(benchmark::kMillisecond);

// The same with the 暦注 box checked: the list of each year's solar terms under the calendar.
void BM_YearStepCalendarWithTerms(benchmark::State& state) {
    Form1& w = startedWindow();
    auto* box = w.findChild<QCheckBox*>(QStringLiteral("notesBox"));
    box->setChecked(true);
    stepYears(state, w);
    box->setChecked(false);
}
BENCHMARK(BM_YearStepCalendarWithTerms)->Unit(benchmark::kMillisecond);

// The same grid painted again, its texts unchanged.
void BM_YearStepCalendarBaseline(benchmark::State& state) {
    Form1& w = startedWindow();
    w.find(QStringLiteral("1300"));
    w.repaint();
    QWidget* cells = gridView(w, "Grid2")->viewport();
    for (auto _ : state) {
        cells->update();
        w.repaint();
        deleteWhatWasLetGo();
    }
}
BENCHMARK(BM_YearStepCalendarBaseline)->Unit(benchmark::kMillisecond);

void BM_ChronologyStep(benchmark::State& state) {
    Form1& w = startedWindow();
    w.find(QStringLiteral("1350"));
    QAction* chronology = command(w, "mnunenhyou");
    QAction* forward = command(w, "mnu1go");
    QAction* back = command(w, "mnu1back");
    bool ahead = true;
    for (auto _ : state) {
        state.PauseTiming();
        deleteWhatWasLetGo();
        (ahead ? forward : back)->trigger();  // the calendar of 1351 or 1350
        ahead = !ahead;
        w.repaint();
        state.ResumeTiming();
        chronology->trigger();
        w.repaint();
    }
}
BENCHMARK(BM_ChronologyStep)->Unit(benchmark::kMillisecond);

void BM_ChronologyStepBaseline(benchmark::State& state) {
    Form1& w = startedWindow();
    w.find(QStringLiteral("1350"));
    command(w, "mnunenhyou")->trigger();
    w.repaint();
    QWidget* cells = gridView(w, "Grid1")->viewport();
    for (auto _ : state) {
        cells->update();
        w.repaint();
        deleteWhatWasLetGo();
    }
}
BENCHMARK(BM_ChronologyStepBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
