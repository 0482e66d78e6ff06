#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvane::user_data {

// One ADS-B data source of the live-aircraft catalogue, as the cloud backend
// sends it (class "AircraftSource") and as the cache keeps it.
struct AircraftSourceEntry {
  std::string sourceId;
  std::string name;
  std::string urlTemplate;
  std::string format = "adsb";  // the feed format: "adsb" or "aeroapi"
  std::map<std::string, std::string> headers;
  bool requiresKey = false;
  std::optional<std::string> keyHint;
  std::optional<std::string> keyUrl;
  std::map<std::string, std::string> description;  // by language code
  std::optional<std::int64_t> minPollSeconds;
  bool globalDump = false;
  bool viaWebview = false;
  bool enabled = true;
  std::int64_t sortOrder = 0;

  friend bool operator==(const AircraftSourceEntry&, const AircraftSourceEntry&) = default;
};

// The entry of a JSON value, or none when it is not an object, lacks a
// non-empty "sourceId" or "urlTemplate", or names an unknown "format". Other
// members are read leniently: a missing or mistyped one takes its default.
std::optional<AircraftSourceEntry> readAircraftSourceEntry(const nlohmann::json& value);

// The valid entries of a JSON list, in its order; invalid ones are dropped.
std::vector<AircraftSourceEntry> readAircraftSourceEntries(const nlohmann::json& list);

// The JSON object of an entry; "keyHint", "keyUrl" and "minPollSeconds" only
// when set. readAircraftSourceEntry reads it back to the same entry.
nlohmann::json aircraftSourceEntryToJson(const AircraftSourceEntry& entry);

// The enabled entries by sortOrder ascending; entries of equal order keep
// theirs. This is the list the application publishes as its catalogue.
std::vector<AircraftSourceEntry> enabledCatalogueSources(std::vector<AircraftSourceEntry> entries);

}  // namespace orvane::user_data
