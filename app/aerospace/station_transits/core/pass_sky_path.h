#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"
#include "map/painters/core/pin_sky_items.h"

namespace orvane::aerospace {

// One visible pass: from its start to its end.
struct PassWindow {
  base::DateTime start;
  base::DateTime end;
};

// The visible passes of one satellite over an observer (degrees).
struct PassWindowSet {
  TleRecord elements;
  double latitude = 0;
  double longitude = 0;
  std::vector<PassWindow> windows;
};

// A point of the path: azimuth and apparent altitude (degrees, refraction
// included); the hour label stays unset.
using map::SkyPathPoint;

// The points of one pass window, in time order.
struct SkyPathArc {
  std::vector<SkyPathPoint> points;
};

// The arcs of the windows that produced points, in window order, and the
// highest point of them all.
struct SatellitePassSkyPath {
  std::vector<SkyPathArc> arcs;
  double peakAzimuth = 0;
  double peakAltitude = 0;
};

// Azimuth and elevation (degrees, no refraction) at an instant, none when
// the satellite cannot be placed then.
struct SkyLook {
  double azimuth = 0;
  double elevation = 0;
};
using SkyLookAt = std::function<std::optional<SkyLook>(const base::DateTime&)>;

// The sky path of the windows as `lookAt` places the satellite: each window
// sampled every second up to 60 s long and every 2 s beyond, plus its end
// when the last step falls short of it. None when no window gives a point.
std::optional<SatellitePassSkyPath> passSkyPathFromLooks(const std::vector<PassWindow>& windows,
                                                         const SkyLookAt& lookAt);

// The sky path of the set's satellite over its observer (height 0), none when
// there is no window or no window gives a point.
std::optional<SatellitePassSkyPath> computePassSkyPath(const PassWindowSet& set);

}  // namespace orvane::aerospace
