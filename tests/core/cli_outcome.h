// Runs the command-line tool in-process and keeps what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace orvessa::testing {

struct Outcome {
    int Status;
    std::string Out;
    std::string Err;
};

inline Outcome RunIn(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace orvessa::testing
