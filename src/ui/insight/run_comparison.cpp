#include "ui/insight/run_comparison.h"

#include <QPen>
#include <algorithm>

#include "ui/results/chart_view.h"

namespace orvessa::ui {

namespace {

// Earlier runs fade with age but keep the colour of the quantity they show.
QPen OverlayPen(const QPen& seriesPen, int age) {
    QColor color = seriesPen.color();
    color.setAlpha(170 - 25 * (age - 1));
    return QPen(color, 1);
}

}  // namespace

RunComparison::RunComparison(std::vector<ComparedChart> charts) : Charts(std::move(charts)) {}

void RunComparison::setShown(bool shown) {
    if (shown == Shown) return;
    Shown = shown;
    redraw();
}

void RunComparison::runShown(std::shared_ptr<ShownRun> run) {
    if (!run) return;
    if (!Runs.empty()) Runs.front()->keepOnlyOwnCurves();
    Runs.push_front(std::move(run));
    CurrentShown = true;
    while (static_cast<int>(Runs.size()) > kMaxEarlierRuns + 1) Runs.pop_back();
    redraw();
}

void RunComparison::runReplaced(std::shared_ptr<ShownRun> run) {
    if (!run) return;
    if (!CurrentShown || Runs.empty()) {
        runShown(std::move(run));
        return;
    }
    Runs.front() = std::move(run);
    // Only the legend names the current run.
    if (Shown) updateLegends();
}

void RunComparison::resultsEmptied() {
    if (!CurrentShown) return;
    // The overlays are the runs behind the front one; only the legend's
    // entry for the current run goes.
    CurrentShown = false;
    if (Shown) updateLegends();
}

void RunComparison::clearEarlierRuns() {
    if (CurrentShown)
        Runs.resize(1);
    else
        Runs.clear();
    redraw();
}

std::shared_ptr<ShownRun> RunComparison::latestRun() const {
    return Runs.empty() ? nullptr : Runs.front();
}

std::vector<RunQuantity> RunComparison::quantities() const {
    std::vector<RunQuantity> all;
    for (const ComparedChart& c : Charts)
        for (RunQuantity q : c.Series)
            if (std::find(all.begin(), all.end(), q) == all.end()) all.push_back(q);
    return all;
}

void RunComparison::redraw() {
    for (const ComparedChart& c : Charts) {
        c.Chart->removeUnderlays(ChartView::Underlay::Comparison);
        if (!Shown) continue;
        for (std::size_t age = 1; age < Runs.size(); ++age) {
            const QString name = QStringLiteral("Previous%1").arg(age);
            for (std::size_t s = 0; s < c.Series.size(); ++s) {
                const QPen pen =
                    OverlayPen(c.Chart->graph(static_cast<int>(s))->pen(), static_cast<int>(age));
                QCPGraph* overlay = c.Chart->addUnderlay(ChartView::Underlay::Comparison, name, pen,
                                                         Runs[age]->curve(c.Series[s], c.Axis),
                                                         ChartView::RangeShare::Full);
                overlay->setName(Runs[age]->label());
            }
        }
    }
    updateLegends();
}

void RunComparison::updateLegends() {
    const bool anyEarlier = Shown && Runs.size() > 1;
    for (const ComparedChart& c : Charts) {
        QCPLegend* legend = c.Chart->legend;
        // The entries of the runs go; those of other overlays (measured
        // data) stay.
        c.Chart->graph(0)->removeFromLegend(legend);
        for (QCPGraph* overlay : c.Chart->underlays(ChartView::Underlay::Comparison))
            overlay->removeFromLegend(legend);
        if (!anyEarlier) {
            c.Chart->setLegendShown(legend->itemCount() > 0);
            continue;
        }
        // One entry per run, by the line of its first series.
        if (CurrentShown) {
            QCPGraph* current = c.Chart->graph(0);
            current->setName(Runs.front()->label());
            current->addToLegend(legend);
        }
        QString previousName;
        for (QCPGraph* overlay : c.Chart->underlays(ChartView::Underlay::Comparison)) {
            if (overlay->objectName() == previousName) continue;
            previousName = overlay->objectName();
            overlay->addToLegend(legend);
        }
        c.Chart->setLegendShown(true);
    }
}

}  // namespace orvessa::ui
