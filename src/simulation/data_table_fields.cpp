#include "simulation/data_table_fields.h"

#include <cmath>
#include <stdexcept>

namespace orvessa {

void DataTableFields::Fail(const std::string& where, const std::string& what) const {
    throw std::runtime_error(std::string(Table) + ", " + where + ": " + what);
}

const nlohmann::json& DataTableFields::Field(const nlohmann::json& row, const char* key,
                                             const std::string& where) const {
    const auto it = row.find(key);
    if (it == row.end()) Fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

double DataTableFields::PositiveNumber(const nlohmann::json& row, const char* key,
                                       const std::string& where) const {
    const nlohmann::json& v = Field(row, key, where);
    if (!v.is_number()) Fail(where, std::string("\"") + key + "\" is not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || !(d > 0))
        Fail(where, std::string("\"") + key + "\" is not finite and positive");
    return d;
}

std::string DataTableFields::Text(const nlohmann::json& row, const char* key,
                                  const std::string& where) const {
    const nlohmann::json& v = Field(row, key, where);
    if (!v.is_string()) Fail(where, std::string("\"") + key + "\" is not a text");
    std::string s = v.get<std::string>();
    if (s.empty()) Fail(where, std::string("\"") + key + "\" is empty");
    return s;
}

}  // namespace orvessa
