// The procedure of a doping scan for a front end: the first tab's field texts
// are read as a run reads them, then the scan's own checks decide.
#pragma once

#include <array>
#include <string>
#include <variant>

#include "application/run_procedure.h"
#include "simulation/doping_scan.h"

namespace orvessa {

struct ScanInputs {
    RunInputs Fields;              // texts, crystal and constants, as for a run
    std::array<bool, 4> RowsOn{};  // checked states, indexed by ScannedDopant
    ScannedDopant Row = ScannedDopant::Donor1;
    double FromCm3 = 1e12;
    double ToCm3 = 1e20;
    int PointsPerDecade = 10;
    double TemperatureK = 300;
};

using ScanStart = std::variant<ScanRefusal, FieldConversionFailure, DopingScanPlan>;

// The eleven fields in reading order (the first that does not convert is
// reported as for a run), then PlanDopingScan. The sweep's own temperature
// checks and the compensation check of a whole run do not apply: the scan
// has its one temperature, and it is expected to pass through compensation.
ScanStart PlanScan(const ScanInputs& inputs);

// The header of the varied density's column: "ドナー１濃度N [cm^-3]", or in
// English "Donor 1 density N [cm^-3]".
std::string ScanDensityHeader(ScannedDopant row, bool english);

}  // namespace orvessa
