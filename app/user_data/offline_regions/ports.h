#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// The markers and light-pollution tiles of an offline download, from the
// subsystems that keep them. Left empty: a download counts these items done
// without fetching them, and the summary counts none of them.
struct OfflineRegionsContentPort {
  // Fetches the public markers of one cell of the area into the offline marker store.
  std::function<QCoro::Task<>(common::GeoBox cell)> downloadMarkersOfCell{};
  // The public markers of the backend inside the box, at most `limit`.
  std::function<QCoro::Task<std::vector<common::GeoPoint>>(common::GeoBox box, int limit)> onlineMarkersInBox{};
  // The number of offline markers stored inside the box, at most `limit` counted.
  std::function<QCoro::Task<int>(common::GeoBox box, int limit)> offlineMarkerCountInBox{};
  // Fetches and caches one zoom-8 light-pollution tile of the current data year.
  std::function<QCoro::Task<>(int x, int y)> downloadLightPollutionTile{};
  // Whether that tile's cached file exists.
  std::function<bool(int x, int y)> lightPollutionTileCached{};
};
inline common::Port<OfflineRegionsContentPort> offlineRegionsContentPort{"user_data/offline_regions/Content",
                                                                         common::PortNeed::optional};

}  // namespace orvane::user_data
