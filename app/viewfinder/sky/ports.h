#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"
#include "common/sky/core/gfs_grid_request.h"

namespace orvane::viewfinder {

// What the cloud grid fetch needs of the weather forecast sources: the GFS
// run for a time, the NOMADS filter URL of a run, hour and place, and the
// GRIB2 decoder. Empty: GFS grids are not available.
struct GfsGridSourcePort {
  // None beyond the model's last forecast hour.
  std::function<std::optional<common::GfsRun>(const base::DateTime& target)> chooseGfsRun{};
  std::function<std::string(const common::GfsRun& run, double latitude, double longitude)> gfsFilterUrl{};
  // None when the body holds no usable level pair; throws, naming `source`,
  // for a body cut short or damaged.
  std::function<std::optional<common::GfsGridRequest>(const std::string& body, const base::DateTime& validTime,
                                                      const std::string& source)>
      decodeGfsGrib{};
};
inline common::Port<GfsGridSourcePort> gfsGridSourcePort{"viewfinder/sky/GfsGridSourcePort",
                                                         common::PortNeed::optional};

// The weather provider's own cloud grid for a time and place (none when it
// has none); it may fail. Empty: only GFS is asked.
struct ProviderCloudGridPort {
  std::function<QCoro::Task<std::optional<common::GfsGridRequest>>(std::string provider, base::DateTime time, double latitude,
                                                    double longitude)>
      fetchProviderCloudGrid{};
};
inline common::Port<ProviderCloudGridPort> providerCloudGridPort{"viewfinder/sky/ProviderCloudGridPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::viewfinder
