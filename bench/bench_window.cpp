// The worst sweep through the window (offscreen): the run button from the
// field texts to the table, the ten series and the verdict, next to the
// engine alone on the same conditions; the same with the reference lines and
// five earlier runs overlaid. Also the time from constructing the main
// window to its first painted frame, and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "simulation/run.h"
#include "tform1.h"

using namespace orvessa;
using namespace orvessa::ui;

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PrepareWorstSweep(TForm1& form) {
    form.N6Click();  // all four dopants
    form.Edit11->setText("10");
    form.Edit12->setText("1000");
    form.Edit13->setText("0.1");
}

void BM_WindowWorstSweep(benchmark::State& state) {
    TForm1 form;
    form.show();  // on its first tab, as after start-up
    PrepareWorstSweep(form);
    for (auto _ : state) form.Button1Click();
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WindowWorstSweep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same on the concentration charts: two charts replot with every run.
void BM_WindowWorstSweepOnCharts(benchmark::State& state) {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    PrepareWorstSweep(form);
    for (auto _ : state) form.Button1Click();
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WindowWorstSweepOnCharts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reference lines and earlier runs on, five earlier runs already kept, so
// every run draws the full set. Argument 0: on the first tab, as after
// start-up; 1: on the concentration charts with the analysis window open
// (which draws when the event loop next runs); 2: on the concentration
// charts alone.
void BM_WindowWorstSweepWithInsight(benchmark::State& state) {
    const auto where = state.range(0);
    TForm1 form;
    form.show();
    PrepareWorstSweep(form);
    form.findChild<QAction*>("ReferenceLines1")->setChecked(true);
    form.findChild<QAction*>("CompareRuns1")->setChecked(true);
    if (where >= 1) form.PageControl1->setCurrentWidget(form.TabSheet2);
    if (where == 1) form.findChild<QAction*>("Analysis1")->trigger();
    for (int i = 0; i < 5; ++i) form.Button1Click();
    for (auto _ : state) {
        form.Button1Click();
        if (where == 1) QApplication::processEvents();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WindowWorstSweepWithInsight)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_EngineWorstSweep(benchmark::State& state) {
    SimulationConditions c;
    c.Donor1 = {39, 2e15};
    c.Donor2 = {100, 2e15};
    c.Acceptor1 = {45, 1e15};
    c.Acceptor2 = {100, 1e15};
    const auto d = PrepareDopants(c);
    const auto si = *MaterialParametersFor(kSilicon);
    for (auto _ : state) benchmark::DoNotOptimize(RunSweep(si, d, 10, 1000, 0.1));
}
BENCHMARK(BM_EngineWorstSweep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartupToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        form->show();
        benchmark::DoNotOptimize(form->grab());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
