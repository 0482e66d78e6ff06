#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// The user's local changes to a marker of the backend: a moved position,
// another size, bottom elevation or rotation, hidden, its photos and plan.
// Lengths are metres, angles and coordinates degrees.
struct MarkerOverride {
  std::optional<double> latitude{};
  std::optional<double> longitude{};
  std::optional<double> bottomElevationMeters{};
  std::optional<double> widthMeters{};
  std::optional<double> heightMeters{};
  std::optional<double> rotationDegrees{};
  std::optional<bool> fromSeaLevel{};
  bool hidden = false;
  std::vector<std::string> photoNames{};
  std::optional<std::string> planFileName{};
  std::optional<std::string> planJson{};

  // Whether any of the seven values that change how the marker stands is set.
  bool changesPlacement() const;
  // Whether the override does anything: hides the marker, changes its
  // placement or carries photos or a plan for a correction.
  bool isMeaningful() const;
  friend bool operator==(const MarkerOverride&, const MarkerOverride&) = default;
};

// An override from its stored object ("latitude", "longitude",
// "bottomElevationMeters", "widthMeters", "heightMeters", "rotationDegrees",
// "fromSeaLevel", "hidden", "photoNames", "planFileName", "planJson"); a
// member of the wrong kind, or a number that is not finite, reads as unset.
MarkerOverride markerOverrideFromJson(const nlohmann::json& object);

// The stored object of an override: the members that are set, with
// "hidden" and "photoNames" always.
nlohmann::json markerOverrideToJson(const MarkerOverride& override);

// The override table as its stored JSON text.
std::string markerOverridesToJsonText(const std::map<std::string, MarkerOverride>& table);

// The override table stored as JSON text: marker objectId -> override
// object. Entries that are not objects are skipped. Throws
// nlohmann::json::parse_error when the text is not JSON (base::parseJson:
// also when it nests too deep or holds a number beyond a double) and
// std::invalid_argument when it is not an object.
std::map<std::string, MarkerOverride> markerOverridesFromJsonText(std::string_view text);

}  // namespace orvane::user_data
