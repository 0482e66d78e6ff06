#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "map/engines/core/home_map_style.h"
#include "map/engines/core/offline_pack_job.h"
#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::user_data {

// How an offline download ended.
struct OfflineDownloadOutcome {
  enum class Kind { finished, cancelled, failed };
  Kind kind = Kind::finished;
  // Why it failed.
  std::string error{};
  // It failed with the device offline.
  bool noConnection = false;
};

// The satellite style whose packs an offline download fills and the coverage shows.
std::optional<map::HomeMapStyle> offlineSatelliteStyle();

// Runs one offline download of `region`: waits for a previous one to stop,
// refuses (a cancellation) while the map cache maintenance runs, then fetches
// in this order the region's public markers cell by cell, the elevation
// tiles, the light-pollution tiles and the map packs of `request`, publishing
// progress through the download controller. A stop, and a pause between two
// items (between two packs in the map phase), are honoured; the coverage
// overlays follow the fetched tiles and are refreshed at the end.
QCoro::Task<OfflineDownloadOutcome> runOfflineDownload(OfflineRegion region, map::OfflineDownloadRequest request,
                                                       bool elevation, bool lightPollution, bool markers);

// The coalesced coverage refreshes of a running download.
QCoro::Task<> refreshMapCoverageCoalesced(std::optional<map::HomeMapStyle> style);
QCoro::Task<> refreshElevationCoverageCoalesced();

}  // namespace orvane::user_data
