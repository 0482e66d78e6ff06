#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"
#include "map/engines/core/home_map_style.h"

namespace orvane::user_data {

// What the offline flow needs of the home map: the coverage overlays of
// saved map packs and elevation tiles on the home map. Left empty, the flow
// shows no coverage.
struct OfflineRegionsCoveragePort {
  // Shows both overlays (the coverage becomes visible) and computes them.
  std::function<QCoro::Task<>()> showOfflineElevationCoverage{};
  // Hides them and removes their overlays.
  std::function<void()> hideOfflineCoverage{};
  // Publishes the packs of a style while the coverage is shown.
  std::function<QCoro::Task<>(std::optional<map::HomeMapStyle> style)> refreshOfflineMapCoverage{};
  // Publishes the saved elevation tiles while the coverage is shown.
  std::function<QCoro::Task<>()> refreshOfflineElevationCoverage{};
};
inline common::Port<OfflineRegionsCoveragePort> offlineRegionsCoveragePort{"user_data/offline_regions/Coverage",
                                                                           common::PortNeed::optional};

}  // namespace orvane::user_data
