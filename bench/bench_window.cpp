// The worst sweep through the window (offscreen): the run button from the
// field texts to the table, the ten series and the verdict, next to the
// engine alone on the same conditions; the same with the reference lines and
// five earlier runs overlaid. Also the time from constructing the main
// window to its first painted frame, the exports of the worst table and of
// its charts, a change of language with results shown, and the peak memory
// of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QIODevice>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "simulation/run.h"
#include "ui/export/chart_export.h"
#include "ui/export/export_file.h"
#include "ui/export/table_export.h"
#include "ui/main_window/tform1.h"
#include "ui/results/chart_view.h"
#include "ui/results/result_grid_model.h"
#include "ui/startup/application_setup.h"
#include "ui/startup/language.h"

using namespace orvessa;
using namespace orvessa::ui;

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PrepareWorstSweep(TForm1& form) {
    form.findChild<QAction*>("N6")->trigger();  // all four dopants
    // The temperatures as a user types them.
    for (const auto& [name, text] :
         {std::pair{"Edit11", "10"}, {"Edit12", "1000"}, {"Edit13", "0.1"}}) {
        auto* field = form.findChild<QLineEdit*>(name);
        field->setText(text);
        emit field->textEdited(field->text());
    }
}

void BM_WindowWorstSweep(benchmark::State& state) {
    TForm1 form;
    form.show();  // on its first tab, as after start-up
    PrepareWorstSweep(form);
    auto* run = form.findChild<QPushButton*>("Button1");
    for (auto _ : state) run->click();
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WindowWorstSweep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same on the concentration charts: two charts replot with every run.
void BM_WindowWorstSweepOnCharts(benchmark::State& state) {
    TForm1 form;
    form.show();
    form.findChild<QTabWidget*>("PageControl1")
        ->setCurrentWidget(form.findChild<QWidget*>("TabSheet2"));
    PrepareWorstSweep(form);
    auto* run = form.findChild<QPushButton*>("Button1");
    for (auto _ : state) run->click();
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
    if (where >= 1)
        form.findChild<QTabWidget*>("PageControl1")
            ->setCurrentWidget(form.findChild<QWidget*>("TabSheet2"));
    if (where == 1) form.findChild<QAction*>("Analysis1")->trigger();
    auto* run = form.findChild<QPushButton*>("Button1");
    for (int i = 0; i < 5; ++i) run->click();
    for (auto _ : state) {
        run->click();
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

// The table of the worst sweep saved as CSV: formatting every cell and
// writing the file (the dialog left out).
void BM_ExportWorstTableCsv(benchmark::State& state) {
    TForm1 form;
    PrepareWorstSweep(form);
    form.findChild<QPushButton*>("Button1")->click();
    QTemporaryDir dir;
    const QString path = dir.filePath("table.csv");
    const auto* grid = form.findChild<QTableView*>("StringGrid1");
    const std::vector<ResultRow>& rows =
        static_cast<const ResultGridModel*>(grid->model())->resultRows();
    for (auto _ : state) {
        const QByteArray bytes = TableFileBytes(rows, TableFileType::Csv);
        WriteFileAtomically(path,
                            [&bytes](QIODevice& f) { return f.write(bytes) == bytes.size(); });
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ExportWorstTableCsv)->Unit(benchmark::kMillisecond);

// The two concentration charts of the worst sweep (9,900 points each) saved
// as a PNG at twice the screen resolution.
void BM_ExportWorstChartsPng(benchmark::State& state) {
    TForm1 form;
    form.show();
    PrepareWorstSweep(form);
    form.findChild<QPushButton*>("Button1")->click();
    QTemporaryDir dir;
    const QString path = dir.filePath("charts.png");
    const ChartPicture picture(
        form.findChild<QWidget*>("TabSheet2"),
        {form.findChild<QWidget*>("Chart1"), form.findChild<QWidget*>("Chart4"),
         form.findChild<QWidget*>("Panel5")});
    for (auto _ : state) {
        WriteFileAtomically(path, [&picture](QIODevice& f) {
            return picture.write(f, ChartFileType::Png, kChartImageScale);
        });
    }
}
BENCHMARK(BM_ExportWorstChartsPng)->Unit(benchmark::kMillisecond);

// Switching the language (Japanese to English and back counts as two) with
// the worst sweep's results shown, on the first tab (the table) or on the
// concentration charts' tab (arg 1), which must draw its charts again.
void BM_LanguageSwitchWithResults(benchmark::State& state) {
    TForm1 form;
    form.show();
    PrepareWorstSweep(form);
    form.findChild<QPushButton*>("Button1")->click();
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(static_cast<int>(state.range(0)));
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
