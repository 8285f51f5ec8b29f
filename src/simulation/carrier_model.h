// One evaluation of a carrier model: the row of one temperature for given
// conditions. The exploring views (the doping scan, the energy picture) go
// through this alone, so they work with whichever model a run uses.
#pragma once

#include <functional>

#include "simulation/carrier_statistics.h"
#include "simulation/material.h"
#include "simulation/run.h"

namespace orvessa {

// Row at temperatureK (K) for the conditions; the row's Temperature is
// temperatureK. Must be safe to call from several threads at once.
using CarrierModel =
    std::function<ResultRow(const SimulationConditions& conditions, double temperatureK)>;

// The teaching model with the given crystal constants (those in force for a
// run, which need not be MaterialParametersFor(conditions.Material)): exactly
// ComputeCarrierStatistics(parameters, PrepareDopants(conditions), T), the
// same call a sweep makes for each of its temperatures.
CarrierModel TeachingModel(const MaterialParameters& parameters);

// The teaching model with the constants of the conditions' own crystal; a row
// of NaN for a crystal without constants.
CarrierModel TeachingCarrierModel();

}  // namespace orvessa
