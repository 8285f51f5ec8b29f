// The output of orvessa-cli --fit: the fitted parameters as a table or as
// one JSON document.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "simulation/dopant_fit.h"

namespace orvessa::cli {

// Tab-separated: one line per parameter of a row that is on (name, value,
// 1 sigma or empty, free/fixed/undetermined), then the fit statistics, the
// undetermined parameters in plain words and the correlation matrix.
void PrintFit(std::ostream& out, const FitResult& result, bool english);

// {"fit": {"parameters": [{"name", "value", "sigma", "free"}, ...],
//  "chi2_reduced", "points", "iterations", "converged", "undetermined":
//  [{"name", "reason", "partner", "message"}], "correlation_parameters",
//  "correlation", "residuals"}, "conditions": {the fitted conditions}}.
std::string FitJson(const FitResult& result, std::string_view crystal, bool english);

}  // namespace orvessa::cli
