#include "user_data/offline_regions/offline_region_history.h"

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
  if (entries.empty() && *stored != "[]") platform::logLine("[offline] the stored region history does not read");
  return entries;
}

void removeOfflineRegionHistoryEntries(const OfflineRegion& region) {
  platform::Preferences::instance().setString(
      kOfflineRegionHistoryKey, writeOfflineRegionHistory(withoutOfflineRegion(loadOfflineRegionHistory(), region)));
}

std::string offlineRegionSizeText(const OfflineRegion& region) {
  constexpr double kKmPerDegree = 111;
  const double midLatitude = (region.north + region.south) / 2 * std::numbers::pi / 180;
  const double northSouth = region.latitudeSpan() * kKmPerDegree;
  const double eastWest = region.longitudeSpan() * kKmPerDegree * std::abs(std::cos(midLatitude));
  return common::formatKmOrMiles(northSouth) + " × " + common::formatKmOrMiles(eastWest);
}

}  // namespace orvane::user_data
