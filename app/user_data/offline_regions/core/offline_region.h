#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// A rectangular area kept for offline use, degrees.
struct OfflineRegion {
  double north = 0;
  double south = 0;
  double east = 0;
  double west = 0;

  double latitudeSpan() const;
  double longitudeSpan() const;
  bool operator==(const OfflineRegion&) const = default;
};

// North above south, east not west, within ±90° of latitude, both spans above 0.
bool isValidOfflineRegion(const OfflineRegion& region);
// Each bound within 1e-6 degree of the other's.
bool sameOfflineRegion(const OfflineRegion& a, const OfflineRegion& b);

// One remembered download of an area and what it held.
struct OfflineRegionHistoryEntry {
  OfflineRegion region;
  std::optional<std::int64_t> savedAt;  // milliseconds since the epoch
  bool overviewMaps = true;
  bool detailMaps = true;
  bool detailMarkersOnly = false;
  bool elevation = true;
  bool markers = true;

  // "n", "s", "e", "w", "t" (only with savedAt), "ov", "dt", "mo", "el", "mk".
  nlohmann::ordered_json toJson() const;
  // None for an object without all four bounds; a flag that is not a boolean
  // takes its default. Throws std::invalid_argument for a bound or "t" that
  // is not a number.
  static std::optional<OfflineRegionHistoryEntry> fromJson(const nlohmann::json& object);
};

// The stored history (a JSON list, newest first): elements that are not
// objects or lack a bound are skipped; a text that is not a list, or any
// malformed value, gives an empty history.
std::vector<OfflineRegionHistoryEntry> readOfflineRegionHistory(std::string_view text);
std::string writeOfflineRegionHistory(const std::vector<OfflineRegionHistoryEntry>& entries);
// The entries whose box is not the same region as `region`.
std::vector<OfflineRegionHistoryEntry> withoutOfflineRegion(std::vector<OfflineRegionHistoryEntry> entries,
                                                            const OfflineRegion& region);

// The zoom that frames a region: log2(360 / span) − 1 for the larger span (at
// least 0.0001°), within 2..16.
double offlineRegionZoom(const OfflineRegion& region);

// The pack name of a file in a pack folder when the maintenance may delete
// it: the part before the first ".mbtiles", when the rest is exactly
// ".mbtiles", ".mbtiles-wal" or ".mbtiles-shm".
std::optional<std::string> maintainedPackName(std::string_view fileName);

}  // namespace orvane::user_data
