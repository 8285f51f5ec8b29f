// JSON text of the tool's documents: floats in their shortest round-trip
// form, everything else as nlohmann-json writes it.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace orvessa::cli {

// The shortest text that reads back as the same double; JSON has no
// infinities or NaN, so those are null.
std::string ShortestNumber(double value);

// nlohmann's own float output is round-trip safe but not always the
// shortest text, so floats are written here and everything else by the library.
void WriteJson(std::ostream& out, const nlohmann::ordered_json& j);

}  // namespace orvessa::cli
