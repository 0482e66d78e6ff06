/*
 * Defines when a latitude and longitude box is valid or equal to another, and keeps the history of
 * such boxes as JSON text. readOfflineRegionHistory parses the text and hands each element to
 * OfflineRegionHistoryEntry::fromJson, while writeOfflineRegionHistory does the reverse through
 * toJson. The two sides share short keys, so a key changed in one must change in the other. The
 * remaining helpers pick a map zoom for a region and recognise pack file names.
 */
#include "user_data/offline_regions/core/offline_region.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

double boundAt(const nlohmann::json& object, const char* key) {
  const nlohmann::json& value = object.at(key);
  // Throwing here, instead of returning nothing, makes readOfflineRegionHistory give up the entire
  // list.
  if (!value.is_number()) throw std::invalid_argument(std::string("offline region history: \"") + key + "\" is not a number");
  return value.get<double>();
}

bool flagAt(const nlohmann::json& object, const char* key, bool fallback) {
  const auto found = object.find(key);
  // A missing flag or one of the wrong type falls back quietly, unlike a bound, so entries lacking
  // a flag stay readable.
  return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

}  // namespace

double OfflineRegion::latitudeSpan() const { return std::abs(north - south); }
double OfflineRegion::longitudeSpan() const { return std::abs(east - west); }

bool isValidOfflineRegion(const OfflineRegion& region) {
  // The span tests also reject a NaN longitude, which would pass east != west. East may be smaller
  // than west.
  return region.north > region.south && region.east != region.west && region.north <= 90 && region.south >= -90 &&
         region.latitudeSpan() > 0 && region.longitudeSpan() > 0;
}

bool sameOfflineRegion(const OfflineRegion& a, const OfflineRegion& b) {
  // In degrees; a millionth of a degree of latitude is about 0.1 m. Bounds that differ by rounding
  // alone still match.
  constexpr double kTolerance = 1e-6;
  return std::abs(a.north - b.north) < kTolerance && std::abs(a.south - b.south) < kTolerance &&
         std::abs(a.east - b.east) < kTolerance && std::abs(a.west - b.west) < kTolerance;
}

nlohmann::ordered_json OfflineRegionHistoryEntry::toJson() const {
  nlohmann::ordered_json object;
  object["n"] = region.north;
  object["s"] = region.south;
  object["e"] = region.east;
  object["w"] = region.west;
  // Left out when unset, and fromJson then leaves savedAt empty.
  if (savedAt) object["t"] = *savedAt;
  object["ov"] = overviewMaps;
  object["dt"] = detailMaps;
  object["mo"] = detailMarkersOnly;
  object["el"] = elevation;
  object["mk"] = markers;
  return object;
}

std::optional<OfflineRegionHistoryEntry> OfflineRegionHistoryEntry::fromJson(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  for (const char* key : {"n", "s", "e", "w"}) {
    // An entry lacking a bound is only skipped, while a bound that is present but not a number
    // throws.
    if (!object.contains(key)) return std::nullopt;
  }
  OfflineRegionHistoryEntry entry;
  entry.region = {boundAt(object, "n"), boundAt(object, "s"), boundAt(object, "e"), boundAt(object, "w")};
  if (const auto saved = object.find("t"); saved != object.end()) {
    if (!saved->is_number()) throw std::invalid_argument("offline region history: \"t\" is not a number");
    const double ms = std::trunc(saved->get<double>());
    // The limit lies just under the largest 64-bit integer, about 9.22e18, because casting a
    // double outside the range is undefined.
    if (!std::isfinite(ms) || std::abs(ms) > 9.2e18) throw std::invalid_argument("offline region history: \"t\" is out of range");
    entry.savedAt = static_cast<std::int64_t>(ms);
  }
  entry.overviewMaps = flagAt(object, "ov", true);
  entry.detailMaps = flagAt(object, "dt", true);
  entry.detailMarkersOnly = flagAt(object, "mo", false);
  entry.elevation = flagAt(object, "el", true);
  entry.markers = flagAt(object, "mk", true);
  return entry;
}

std::vector<OfflineRegionHistoryEntry> readOfflineRegionHistory(std::string_view text) {
  const nlohmann::json list = base::parseJsonOrDiscarded(text);
  // Text that does not hold a JSON array gives an empty history.
  if (!list.is_array()) return {};
  std::vector<OfflineRegionHistoryEntry> entries;
  try {
    for (const nlohmann::json& element : list) {
      if (std::optional<OfflineRegionHistoryEntry> entry = OfflineRegionHistoryEntry::fromJson(element)) {
        entries.push_back(*entry);
      }
    }
  } catch (const std::exception&) {
    // One malformed value makes the whole stored history unreadable.
    return {};
  }
  return entries;
}

std::string writeOfflineRegionHistory(const std::vector<OfflineRegionHistoryEntry>& entries) {
  // Created as an array explicitly, so an empty history is written as "[]" and not "null".
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const OfflineRegionHistoryEntry& entry : entries) list.push_back(entry.toJson());
  return list.dump();
}

std::vector<OfflineRegionHistoryEntry> withoutOfflineRegion(std::vector<OfflineRegionHistoryEntry> entries,
                                                            const OfflineRegion& region) {
  // Removes every match, so near-duplicates of the region go together.
  std::erase_if(entries, [&](const OfflineRegionHistoryEntry& entry) { return sameOfflineRegion(entry.region, region); });
  return entries;
}

double offlineRegionZoom(const OfflineRegion& region) {
  // The last value keeps the division below finite for a region without extent.
  const double span = std::max({region.latitudeSpan(), region.longitudeSpan(), 0.0001});
  // Taking 1 off leaves room around the region, as the world halves in span with each level: a
  // span of 11.25 degrees gives log2(32) - 1 = 4.
  return std::clamp(std::log2(360.0 / span) - 1, 2.0, 16.0);
}

std::optional<std::string> maintainedPackName(std::string_view fileName) {
  const std::size_t at = fileName.find(".mbtiles");
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view suffix = fileName.substr(at);
  // SQLite's -wal and -shm side files map to the same pack as their database, so "a.mbtiles-wal"
  // gives "a". The suffix must end the name, so "a.mbtiles.tmp" gives nothing.
  if (suffix != ".mbtiles" && suffix != ".mbtiles-wal" && suffix != ".mbtiles-shm") return std::nullopt;
  return std::string(fileName.substr(0, at));
}

}  // namespace orvane::user_data
