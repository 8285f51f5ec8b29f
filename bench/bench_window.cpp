// The worst sweep through the window (offscreen): the run button from the
// field texts to the table, the ten series and the verdict, next to the
// engine alone on the same conditions. Also the time from constructing the
// main window to its first painted frame, a change of language with results
// shown, and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "application_setup.h"
#include "language.h"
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

// Switching the language (Japanese to English and back counts as two) with
// the worst sweep's results shown, on the first tab (the table) or on the
// concentration charts' tab (arg 1), which must draw its charts again.
void BM_LanguageSwitchWithResults(benchmark::State& state) {
    TForm1 form;
    form.show();
    PrepareWorstSweep(form);
    form.Button1Click();
    form.PageControl1->setCurrentIndex(static_cast<int>(state.range(0)));
    QApplication::processEvents();
    bool english = false;
    for (auto _ : state) {
        english = !english;
        SetApplicationLanguage(english ? UiLanguage::English : UiLanguage::Japanese);
        benchmark::DoNotOptimize(form.grab());  // as the user sees it
    }
    SetApplicationLanguage(UiLanguage::Japanese);
}
BENCHMARK(BM_LanguageSwitchWithResults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
    InstallApplicationLook(app);  // Japanese with Qt's texts, as the program starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
