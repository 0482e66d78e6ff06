#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvane::user_data {

// One provider of the live-aircraft source catalogue, as the cloud backend
// sends it (class "AircraftSource") and as the cache keeps it.
struct AircraftSourceCatalogEntry {
  std::string sourceId;
  std::string name;
  std::string urlTemplate;
  // The feed format's member name, "adsb" or "aeroapi"; the live-aircraft
  // feature reads it as its feed format (it sits above this level).
  std::string format = "adsb";
  std::map<std::string, std::string> headers;
  bool requiresKey = false;
  std::optional<std::string> keyHint;
  std::optional<std::string> keyUrl;
  std::map<std::string, std::string> description;  // by language code ("en", "zh_Hant", ...)
  std::optional<std::int64_t> minPollSeconds;
  bool globalDump = false;
  bool viaWebview = false;
  bool enabled = true;
  std::int64_t sortOrder = 0;

  friend bool operator==(const AircraftSourceCatalogEntry&, const AircraftSourceCatalogEntry&) = default;
};

// A text trimmed of white space; none when the value is not a text or is blank.
std::optional<std::string> readTrimmedText(const nlohmann::json& value);

// The pairs of an object whose key and value are both texts; an empty map for
// anything that is not an object.
std::map<std::string, std::string> readTextMap(const nlohmann::json& value);

// The entry of a JSON value, or none when it is not an object, lacks a
// non-empty "sourceId" or "urlTemplate", or names a "format" other than
// "adsb" and "aeroapi" (absent counts as "adsb"). Other members are read
// leniently: a missing or mistyped one takes its default.
std::optional<AircraftSourceCatalogEntry> catalogEntryFromJson(const nlohmann::json& value);

// The valid entries of a JSON list, in its order; invalid ones are dropped.
std::vector<AircraftSourceCatalogEntry> readCatalogEntries(const nlohmann::json& list);

// The JSON object of an entry with the keys "sourceId", "name", "enabled",
// "sortOrder", "urlTemplate", "headers", "format", "requiresKey", "keyHint"
// and "keyUrl" (when set), "description", "minPollSeconds" (when set),
// "globalDump" and "viaWebview", in that order. catalogEntryFromJson reads it
// back to the same entry.
nlohmann::ordered_json catalogEntryToJson(const AircraftSourceCatalogEntry& entry);

// The enabled entries by sortOrder ascending; entries of equal order keep
// theirs. This is the list the application publishes as its catalogue.
std::vector<AircraftSourceCatalogEntry> enabledCatalogueSources(std::vector<AircraftSourceCatalogEntry> entries);

}  // namespace orvane::user_data
