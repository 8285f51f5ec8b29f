#include "run_procedure.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include "result_views.h"
#include "results/condition_file.h"
#include "results/number_text.h"
#include "simulation/run.h"
#include "user_interaction.h"

namespace orvessa::ui {

namespace {

void ShowRefusal(const RunEnvironment& env, RunRefusal refusal) {
    const RunMessage& m = MessageFor(refusal);
    env.Interaction().showMessage(env.Window, QString::fromUtf8(m.Caption),
                                  QString::fromUtf8(m.Text), m.Icon);
}

// Computes the sweep in about twenty slices, each on all cores, so the
// progress bar can move between them without a repaint per temperature.
std::vector<ResultRow> Sweep(const RunEnvironment& env, const PreparedDopants& dopants,
                             double start, double end, double step) {
    const std::vector<double> temperatures = SweepTemperatures(start, end, step);
    const MaterialParameters material = env.Parameters();
    std::vector<ResultRow> rows(temperatures.size());
    QProgressBar* progress = env.Views->progressBar();
    const std::size_t slice = std::max<std::size_t>(1, temperatures.size() / 20);
    const unsigned threads = SweepThreads();
    for (std::size_t from = 0; from < temperatures.size(); from += slice) {
        const std::size_t to = std::min(temperatures.size(), from + slice);
        progress->setValue(ProgressPosition(start, temperatures[from]));
        ComputeRows(material, dopants, std::span(temperatures).subspan(from, to - from),
                    std::span(rows).subspan(from, to - from), threads);
    }
    if (!temperatures.empty()) progress->setValue(ProgressPosition(start, temperatures.back()));
    return rows;
}

}  // namespace

bool RunBody(const RunEnvironment& env, RunKind kind) {
    ResultViews& views = *env.Views;
    views.resetForRun();

    // Read the eleven fields in order; the first that does not convert ends the run.
    std::array<double, 11> read{};
    for (std::size_t i = 0; i < env.Fields.size(); ++i) {
        try {
            read[i] = ParseNumberText(env.Fields[i]->text().toStdString());
        } catch (const ConversionError& e) {
            env.Interaction().showError(env.Window, QString::fromUtf8(e.what()) + QLatin1Char('.'));
            return false;
        }
    }
    // The fields are read energies, densities, temperatures; the file order
    // is temperatures first.
    const ConditionValues values = {read[8], read[9], read[10], read[0], read[1], read[2],
                                    read[3], read[4], read[5],  read[6], read[7]};
    const SimulationConditions c = ConditionsOf(values, env.Material());

    // A file edited by hand is held to the same range as a run: a step of
    // 0 K or less would otherwise never let the sweep end.
    if (const auto refusal =
            ValidateTemperatures(c.StartTemperature, c.EndTemperature, c.StepTemperature)) {
        ShowRefusal(env, *refusal);
        return false;
    }
    const PreparedDopants dopants = PrepareDopants(c);
    if (IsCompensated(dopants)) {
        views.setVerdictTexts(QString::fromUtf8(kCompensatedMajorityText),
                              QString::fromUtf8(kCompensatedTypeText));
        ShowRefusal(env, RunRefusal::Compensated);
        return false;
    }

    views.setStatus(kind == RunKind::Run
                        ? QStringLiteral("　ただいま処理中です。しばらくお待ち下さい。")
                        : QStringLiteral("　ただいま読み込み中です。しばらくお待ち下さい。"));
    views.progressBar()->setValue(0);
    env.Window->repaint();

    // After an open too, so that saving right away writes the file just read.
    std::vector<std::string> lines;
    AppendConditionLines(lines, values, c.Material);
    views.appendConditionLines(lines);
    views.writeHeader();
    views.progressBar()->setMaximum(ProgressMaximum(c.StartTemperature, c.EndTemperature));

    std::vector<ResultRow> rows =
        Sweep(env, dopants, c.StartTemperature, c.EndTemperature, c.StepTemperature);
    views.showRows(std::move(rows),
                   GridRowCount(c.StartTemperature, c.EndTemperature, c.StepTemperature), c,
                   env.Parameters());

    env.Window->repaint();
    views.progressBar()->setVisible(false);
    views.setStatus(kind == RunKind::Run ? QStringLiteral("　計算を終了しました。")
                                         : QStringLiteral("　ファイルの読み込みが終了しました。"));
    return true;
}

}  // namespace orvessa::ui
