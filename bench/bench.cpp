// Benchmarks of what the user waits for: the calendar walks, start-up, and a year step in either
// view, each beside a baseline measured in the same run (bench/run turns them into ratios).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

#include "data/kijun.h"
#include "model/yearmodel.h"
#include "ui/form1.h"
#include "ui/grid.h"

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

// --- a year step: from the menu's handler until the new page is painted ---------------------

Form1& startedWindow() {
    static Form1* window = [] {
        auto* w = new Form1(nullptr, Zoom{1.0});
        w->startUp();
        w->repaint();
        return w;
    }();
    return *window;
}

void BM_YearStepCalendar(benchmark::State& state) {
    Form1& w = startedWindow();
    w.model.nen = 1300;
    w.grd2();
    bool forward = true;
    for (auto _ : state) {
        forward ? w.mnu1go_Click() : w.mnu1back_Click();  // 1300 and 1301 in turn
        forward = !forward;
        w.repaint();
    }
}
BENCHMARK(BM_YearStepCalendar)->Unit(benchmark::kMillisecond);

// The same grid painted again, its texts unchanged.
void BM_YearStepCalendarBaseline(benchmark::State& state) {
    Form1& w = startedWindow();
    w.model.nen = 1300;
    w.grd2();
    w.repaint();
    for (auto _ : state) {
        w.Grid2->view()->viewport()->update();
        w.repaint();
    }
}
BENCHMARK(BM_YearStepCalendarBaseline)->Unit(benchmark::kMillisecond);

void BM_ChronologyStep(benchmark::State& state) {
    Form1& w = startedWindow();
    w.model.nen = 1350;
    for (auto _ : state) {
        state.PauseTiming();
        w.grd2();
        w.repaint();
        state.ResumeTiming();
        w.mnunenhyou_Click();
        w.repaint();
    }
}
BENCHMARK(BM_ChronologyStep)->Unit(benchmark::kMillisecond);

void BM_ChronologyStepBaseline(benchmark::State& state) {
    Form1& w = startedWindow();
    w.model.nen = 1350;
    w.mnunenhyou_Click();
    w.repaint();
    for (auto _ : state) {
        w.Grid1->view()->viewport()->update();
        w.repaint();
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
