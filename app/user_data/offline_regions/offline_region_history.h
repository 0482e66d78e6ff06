#pragma once

#include <string>
#include <vector>

#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::user_data {

// The preference that holds the downloaded areas, newest first.
inline constexpr const char* kOfflineRegionHistoryKey = "offline_region_history";

// The stored history; empty when there is none or it does not read.
std::vector<OfflineRegionHistoryEntry> loadOfflineRegionHistory();
// Removes every entry of the same region as `region` and stores the rest.
void removeOfflineRegionHistory(const OfflineRegion& region);
// Puts a download of `region` with its choices at the front of the history,
// saved now, in place of every entry of the same region.
void addOfflineRegionHistory(const OfflineRegion& region, bool overviewMaps, bool detailMaps, bool detailMarkersOnly,
                             bool elevation, bool markers);

// The size of a region: north-south and east-west extents (111 km a degree,
// the east-west one shortened by the cosine of the mid latitude) as
// formatKmOrMiles, joined by " × ".
std::string regionSizeText(const OfflineRegion& region);

}  // namespace orvane::user_data
