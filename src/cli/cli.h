// The command-line tool: computes the result table from condition options or
// from a result file, through the same input model and run as the window.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "application/run_procedure.h"
#include "simulation/analysis.h"
#include "simulation/carrier_statistics.h"
#include "simulation/doping_scan.h"
#include "simulation/material.h"

namespace orvessa::cli {

enum ExitCode { kComputed = 0, kRefused = 1, kUnreadable = 2, kNotConverged = 3, kUsage = 64 };

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The --json document of a computed run: conditions, column names, the rows
// as exact doubles in their shortest round-trip text, the final verdict; with
// an analysis, its six columns after the five and the "analysis" object.
std::string ResultJson(const RunPlan& plan, MaterialId crystal, const std::vector<ResultRow>& rows,
                       const SweepAnalysis* analysis = nullptr, bool english = false);

// The --json document of a doping scan: crystal and dopants as read, the
// scan ("row", "temperature_K"), the columns N_cm3, Eg_eV, EF_eV, n_cm3,
// p_cm3 and the rows as exact doubles.
std::string ScanJson(const DopingScanPlan& plan, std::string_view crystal,
                     const std::vector<ScanRow>& rows);

}  // namespace orvessa::cli
