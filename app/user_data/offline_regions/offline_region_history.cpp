/*
 * Keeps the downloaded areas as one JSON text in the preferences. Each change reads the whole
 * list, drops the entries of the same region and writes the whole list back, so downloading an
 * area again moves it to the front instead of listing it twice. The size text at the end works
 * from the region alone.
 */
#include "user_data/offline_regions/offline_region_history.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "common/format/small_values.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {

std::vector<OfflineRegionHistoryEntry> loadOfflineRegionHistory() {
  const std::optional<std::string> stored = platform::Preferences::instance().getString(kOfflineRegionHistoryKey);
  if (!stored) return {};
  std::vector<OfflineRegionHistoryEntry> entries = readOfflineRegionHistory(*stored);
  // The text "[]" is a valid history without entries, so only other texts that yield none are
  // logged.
  if (entries.empty() && *stored != "[]") platform::logLine("[offline] the stored region history does not read");
  return entries;
}

void removeOfflineRegionHistory(const OfflineRegion& region) {
  platform::Preferences::instance().setString(
      kOfflineRegionHistoryKey, writeOfflineRegionHistory(withoutOfflineRegion(loadOfflineRegionHistory(), region)));
}

void addOfflineRegionHistory(const OfflineRegion& region, bool overviewMaps, bool detailMaps, bool detailMarkersOnly,
                             bool elevation, bool markers) {
  std::vector<OfflineRegionHistoryEntry> entries = withoutOfflineRegion(loadOfflineRegionHistory(), region);
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  entries.insert(entries.begin(), OfflineRegionHistoryEntry{.region = region,
                                                            .savedAt = now.count(),
                                                            .overviewMaps = overviewMaps,
                                                            .detailMaps = detailMaps,
                                                            .detailMarkersOnly = detailMarkersOnly,
                                                            .elevation = elevation,
                                                            .markers = markers});
  platform::Preferences::instance().setString(kOfflineRegionHistoryKey, writeOfflineRegionHistory(entries));
}

std::string regionSizeText(const OfflineRegion& region) {
  constexpr double kKmPerDegree = 111;
  const double midLatitude = (region.north + region.south) / 2 * std::numbers::pi / 180;
  const double northSouth = region.latitudeSpan() * kKmPerDegree;
  // A degree of longitude shrinks towards the poles. At a mid latitude of 60° the cosine is 0.5,
  // so a region 2° wide measures 2 × 111 × 0.5 = 111 km, while 2° of latitude stay 222 km.
  const double eastWest = region.longitudeSpan() * kKmPerDegree * std::abs(std::cos(midLatitude));
  return common::formatKmOrMiles(northSouth) + " × " + common::formatKmOrMiles(eastWest);
}

}  // namespace orvane::user_data
