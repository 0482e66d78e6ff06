/*
 * Loads a JSON table of aircraft types and chooses an icon name for an aircraft.
 * readAircraftTypeTable turns rows into entries of a table owned by the caller, and the lookups
 * then read that table without changing it. Icon choice goes from the specific to the general: the
 * type's own entry, then the emitter category, then the default icon.
 */
#include "aerospace/aircraft/core/aircraft_type_entry.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "base/json_parse.h"

namespace orvane::aerospace {
namespace {

// An absent key and a JSON null both read as none, while an empty text is kept as a value. Another
// type throws, which readAircraftTypeTable turns into a failed load.
std::optional<std::string> optionalText(const nlohmann::ordered_json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw std::invalid_argument(std::string("aircraft type row: ") + key + " is not text");
  return found->get<std::string>();
}

std::optional<double> optionalNumber(const nlohmann::ordered_json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return std::nullopt;
  // An integer in the file is taken as a real.
  if (!found->is_number()) throw std::invalid_argument(std::string("aircraft type row: ") + key + " is not a number");
  return found->get<double>();
}

// A category without a row, such as B5, gets no icon here and leaves the choice to the caller.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kCategoryIcons{{
    {"A1", "cessna"},
    {"A2", "jet_swept"},
    {"A3", "airliner"},
    {"A4", "heavy_2e"},
    {"A5", "heavy_4e"},
    {"A6", "hi_perf"},
    {"A7", "helicopter"},
    {"B1", "glider"},
    {"B2", "balloon"},
    {"B3", "skydiver"},
    {"B4", "cessna"},
    {"B6", "uav"},
    {"B7", "spacecraft"},
}};

}  // namespace

AircraftTypeEntry aircraftTypeEntryFromJson(const nlohmann::ordered_json& row) {
  if (!row.is_object()) throw std::invalid_argument("aircraft type row: not an object");
  AircraftTypeEntry entry;
  // A row without this member still loads, with an empty type code; the table key comes from the
  // document, not from this field.
  entry.icaoType = optionalText(row, "icaoType").value_or("");
  entry.name = optionalText(row, "name");
  entry.lengthM = optionalNumber(row, "lengthM");
  entry.resolvedIconName = optionalText(row, "resolvedIconName");
  entry.modelName = optionalText(row, "modelName");
  return entry;
}

bool readAircraftTypeTable(std::string_view text, AircraftTypeTable& table) {
  // Ordered: the rows before a bad one are those earlier in the file. A name
  // met twice keeps the later value while parsing.
  const nlohmann::ordered_json document = base::parseJsonOrDiscarded<nlohmann::ordered_json>(text);
  // Unreadable text is refused before the table is touched.
  if (document.is_discarded() || !document.is_object()) return false;
  for (const auto& [code, row] : document.items()) {
    // A value that is not an object is skipped and loading goes on, unlike an object with a
    // wrongly typed field, which ends the load.
    if (!row.is_object()) continue;
    try {
      // Entries already in the table stay unless the text has the same code, so a second text can
      // be read over a first.
      table.insert_or_assign(code, aircraftTypeEntryFromJson(row));
    } catch (const std::invalid_argument&) {
      // Rows stored before the bad one remain in the table, so a false result can still leave it
      // partly updated.
      return false;
    }
  }
  return true;
}

std::optional<std::string> emitterCategoryIcon(std::string_view category) {
  for (const auto& [code, icon] : kCategoryIcons) {
    if (code == category) return std::string(icon);
  }
  return std::nullopt;
}

std::optional<std::string> tableIconOf(const AircraftTypeTable& table, std::string_view typeCode) {
  const auto found = table.find(typeCode);
  if (found == table.end()) return std::nullopt;
  // Presence decides, not content: an empty modelName still wins over resolvedIconName.
  if (found->second.modelName) return found->second.modelName;
  return found->second.resolvedIconName;
}

std::string aircraftModelIcon(const AircraftTypeTable& table, std::string_view typeCode) {
  return tableIconOf(table, typeCode).value_or(kDefaultAircraftIcon);
}

std::string aircraftIconName(const AircraftTypeTable& table, std::string_view typeCode,
                             const std::optional<std::string>& category) {
  // An entry that has neither name yields none just like an unknown code, so the category still
  // gets its turn.
  if (auto icon = tableIconOf(table, typeCode)) return *icon;
  if (category) {
    if (auto icon = emitterCategoryIcon(*category)) return *icon;
  }
  return kDefaultAircraftIcon;
}

}  // namespace orvane::aerospace
