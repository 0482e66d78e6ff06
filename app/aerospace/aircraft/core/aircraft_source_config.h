#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// The kinds of the user's own aircraft sources, stored by member name.
enum class AirplaneUserSourceType { custom, receiver, tcpSbs, usbRtlSdr, catalog };

// The member of a stored name ("tcpSbs"); none for any other text.
std::optional<AirplaneUserSourceType> airplaneUserSourceTypeNamed(std::string_view name);

// One of the user's own aircraft sources, as stored in the preference
// "apt_user_sources_v1" and the synced settings item "airplane_sources".
struct AircraftSourceConfig {
  std::string id;
  std::string name;
  AirplaneUserSourceType type = AirplaneUserSourceType::custom;
  std::string url;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<std::string> catalogId;  // not empty for the kind catalog
  std::optional<std::string> apiKey;

  bool operator==(const AircraftSourceConfig&) const = default;
};

// A stored source whose position is not a number: the whole list it is in
// cannot be trusted.
class AircraftSourceConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One stored source. None for an element that is not an object, lacks a text
// "id", "name", "type" or "url", names no kind in "type", or is of the kind
// catalog without a non-empty "catalogId". Throws AircraftSourceConfigError
// when "latitude" or "longitude" is present (not null) but not a number.
std::optional<AircraftSourceConfig> readAircraftSourceConfig(const nlohmann::json& element);

// The stored list: the sources readAircraftSourceConfig accepts, in array
// order. Empty for none, the empty text, text that is not JSON or not an
// array, and for a list in which a position is not a number. Never throws.
std::vector<AircraftSourceConfig> readUserAircraftSourceList(std::optional<std::string_view> text);

// The stored form of one source: "id", "name", "type", "url", then
// "latitude", "longitude", "catalogId" and "apiKey" when set, in that order.
nlohmann::ordered_json aircraftSourceToJson(const AircraftSourceConfig& source);

// The stored list of `sources` (an empty array for none), each in its stored form.
nlohmann::ordered_json aircraftSourceListJson(const std::vector<AircraftSourceConfig>& sources);
// That list as text ("[]" for none).
std::string aircraftSourceListText(const std::vector<AircraftSourceConfig>& sources);

}  // namespace orvane::aerospace
