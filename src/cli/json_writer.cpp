#include "json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

namespace orvessa::cli {

std::string ShortestNumber(double value) {
    if (!std::isfinite(value)) return "null";
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

void WriteJson(std::ostream& out, const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::object: {
            out << '{';
            bool first = true;
            for (const auto& [key, value] : j.items()) {
                if (!first) out << ',';
                first = false;
                out << nlohmann::ordered_json(key).dump() << ':';
                WriteJson(out, value);
            }
            out << '}';
            break;
        }
        case nlohmann::ordered_json::value_t::array: {
            out << '[';
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (i) out << ',';
                WriteJson(out, j[i]);
            }
            out << ']';
            break;
        }
        case nlohmann::ordered_json::value_t::number_float:
            out << ShortestNumber(j.get<double>());
            break;
        default:
            out << j.dump();
    }
}

}  // namespace orvessa::cli
