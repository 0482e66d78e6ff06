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
// Lengths are metres, angles and coordinates degrees. Equality
// (markerOverrideEquals) compares all eleven fields.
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
  friend bool operator==(const MarkerOverride&, const MarkerOverride&) = default;
};

// Photos, or a plan file with its plan text (both not empty).
bool hasOverrideAttachments(const MarkerOverride& override);
// Whether the override does anything: hides the marker, changes its
// placement or carries attachments. One without content is never stored.
bool hasOverrideContent(const MarkerOverride& override);

// An override from its stored object, long keys ("latitude", "longitude",
// "bottomElevationMeters", "widthMeters", "heightMeters", "rotationDegrees",
// "fromSeaLevel", "hidden", "photoNames", "planFileName", "planJson"). A
// number may also be a text holding one; a value of another kind reads as
// unset. Throws std::invalid_argument for a photo name that is not a text.
MarkerOverride markerOverrideFromJson(const nlohmann::json& object);

// The long form: the values that are set; "hidden" only when true, photos
// and plan texts only when not empty.
nlohmann::ordered_json markerOverrideToJson(const MarkerOverride& override);

// The compact form of the user-data item: "v" 1, then the set values under
// "la", "ln", "b", "w", "h", "r", "sl", "x", "p", "pf", "pj".
nlohmann::ordered_json markerOverrideToCompactJson(const MarkerOverride& override);

// An override from its compact JSON text; none when the text is not a JSON
// object or any value fails to read.
std::optional<MarkerOverride> markerOverrideFromCompactJson(std::string_view text);

// The override table as its stored JSON text.
std::string markerOverridesToJsonText(const std::map<std::string, MarkerOverride>& table);

// The override table stored as JSON text: marker objectId -> override
// object. Entries that are not objects are skipped. Throws
// nlohmann::json::parse_error when the text is not JSON (base::parseJson:
// also when it nests too deep or holds a number beyond a double) and
// std::invalid_argument when it is not an object or an entry fails to read.
std::map<std::string, MarkerOverride> markerOverridesFromJsonText(std::string_view text);

}  // namespace orvane::user_data
