// The command-line tool: computes the result table of a result file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvessa::cli {

enum ExitCode { kComputed = 0, kRefused = 1, kUnreadable = 2, kUsage = 64 };

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orvessa::cli
