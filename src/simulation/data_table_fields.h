// Reading the fields of the physics data tables (data/physics/*.json): a
// field that is missing or of the wrong kind stops the reading with a
// std::runtime_error that names the table, the row and the key, for the
// developer who edited the file.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace orvessa {

class DataTableFields {
  public:
    // `table` opens every message: "crystal table", "heavy-doping table".
    // Constant, so that a table read during another file's start-up finds it
    // ready.
    explicit constexpr DataTableFields(const char* table) : Table(table) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
    const nlohmann::json& Field(const nlohmann::json& row, const char* key,
                                const std::string& where) const;
    // A finite number above 0.
    double PositiveNumber(const nlohmann::json& row, const char* key,
                          const std::string& where) const;
    // A text that is not empty.
    std::string Text(const nlohmann::json& row, const char* key, const std::string& where) const;

  private:
    const char* Table;
};

}  // namespace orvessa
