#include "user_data/offline_regions/ui/offline_regions_registration.h"

#include <optional>

#include "map/overlays/offline_coverage/offline_coverage.h"
#include "user_data/offline_regions/ui/ports.h"

namespace orvane::user_data {

void registerOfflineRegionsMap() {
  offlineRegionsCoveragePort.fill({
      .showOfflineElevationCoverage = [] { return map::OfflineCoverage::instance().refreshOfflineCoverage(); },
      .hideOfflineCoverage = [] { map::OfflineCoverage::instance().hideOfflineCoverage(); },
      .refreshOfflineMapCoverage =
          [](std::optional<map::HomeMapStyle> style) {
            return map::OfflineCoverage::instance().updateOfflineMapCoverage(style);
          },
      .refreshOfflineElevationCoverage = [] { return map::OfflineCoverage::instance().updateOfflineElevationCoverage(); },
  });
}

}  // namespace orvane::user_data
