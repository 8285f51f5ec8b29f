// Reference lines under a run's curves: the band edges, the intrinsic level
// and the dopant levels on the Fermi-level charts, the intrinsic density and
// the net doping on the concentration charts. Thin dashed lines, one point
// per sweep temperature, each labelled at the end of the sweep.
#pragma once

#include <memory>
#include <vector>

#include "ui/insight/shown_run.h"

namespace orvessa::ui {

class ChartView;

struct ReferenceChart {
    ChartView* Chart;
    TemperatureAxis Axis;
    bool Energies;  // a Fermi-level chart; otherwise a concentration chart
};

class ReferenceLines {
  public:
    explicit ReferenceLines(std::vector<ReferenceChart> charts);

    // Neither replots: the caller refreshes the charts once.
    void setShown(bool shown);
    bool shown() const { return Shown; }
    // The run whose lines are drawn while shown; null draws none.
    void setRun(std::shared_ptr<const ShownRun> run);

    // The quantities the lines show while shown (whether or not a run has them).
    std::vector<RunQuantity> quantities() const;

  private:
    void redraw();
    std::vector<ReferenceChart> Charts;
    std::shared_ptr<const ShownRun> Run;
    bool Shown = false;
};

}  // namespace orvessa::ui
