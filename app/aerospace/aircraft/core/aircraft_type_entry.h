#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::aerospace {

// One row of the aircraft type table: what the application knows of an ICAO
// type designator.
struct AircraftTypeEntry {
  std::string icaoType{};                       // "" when the row has none
  std::optional<std::string> name{};            // display name
  std::optional<double> lengthM{};              // metres
  std::optional<std::string> resolvedIconName{};  // generic icon class
  std::optional<std::string> modelName{};       // model-specific icon, wins over the class

  bool operator==(const AircraftTypeEntry&) const = default;
};

// The type table by type code, the code used exactly as written in the data.
using AircraftTypeTable = std::map<std::string, AircraftTypeEntry, std::less<>>;

// The icon every aircraft falls back to.
inline constexpr const char* kDefaultAircraftIcon = "airliner";

// The entry of one row object. Throws std::invalid_argument naming the key
// when a value has the wrong type (a missing key or null leaves it empty).
AircraftTypeEntry aircraftTypeEntryFromJson(const nlohmann::ordered_json& row);

// Reads the table's JSON text into `table`, member by member in file order (a
// later member of the same name replaces the earlier one, members that are
// not objects are skipped). Stops at the first failure (text not JSON, top
// level not an object, a bad row), keeping the rows read so far; returns
// whether the whole text was read.
bool readAircraftTypeTable(std::string_view text, AircraftTypeTable& table);

// The icon of an ADS-B emitter category ("A1" ... "B7"); none for the
// categories without an icon of their own.
std::optional<std::string> emitterCategoryIcon(std::string_view category);

// The model icon, else the generic class of the code's entry; none when the
// code is unknown or its entry names neither.
std::optional<std::string> tableIconOf(const AircraftTypeTable& table, std::string_view typeCode);

// The icon of a type code without a category: the table's icon, else "airliner".
std::string aircraftModelIcon(const AircraftTypeTable& table, std::string_view typeCode);

// The table's icon, else the emitter category's, else "airliner": a type
// the table knows beats the category the aircraft transmits.
std::string aircraftIconName(const AircraftTypeTable& table, std::string_view typeCode,
                             const std::optional<std::string>& category);

}  // namespace orvane::aerospace
