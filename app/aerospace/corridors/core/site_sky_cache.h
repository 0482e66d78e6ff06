#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "aerospace/corridors/core/transit_body.h"
#include "aerospace/corridors/core/transit_site_search.h"
#include "aerospace/corridors/core/viviz_vector.h"

namespace orvane::aerospace {

// The body seen from a site: unit direction in the Zuzur-centred frame, its
// angular radius (radians) and its altitude (degrees, no refraction).
struct SiteBodyDirection {
  VivizVector direction{};
  double radius = 0;
  double altitude = 0;
};

// The body from the site at the instant (microseconds since the epoch), by the
// astronomy engine: topocentric of date, turned from the local horizon into
// the Zuzur-centred frame. Moon radius arcsin(1737.4 km / distance), Sun
// 0.0046530477858168825 rad / distance in AU.
SiteBodyDirection bodyDirectionAt(const GroundSite& site, std::int64_t utcMicroseconds, TransitBody body);

// A site and the exact body directions of its whole minutes, each computed
// once; one per evaluated site, so that the searches' many probes
// interpolate instead of calling the engine.
class SiteSkyCache {
 public:
  explicit SiteSkyCache(const GroundSite& site) : site_(site) {}

  const GroundSite& site() const { return site_; }
  // The exact direction at the start of the minute (minutes since the epoch).
  const SiteBodyDirection& minuteDirection(TransitBody body, std::int64_t minute);
  // Between the directions of the surrounding whole minutes: the unit vector
  // of their linear blend, radius and altitude blended linearly.
  SiteBodyDirection interpolatedBodyDirection(std::int64_t utcMicroseconds, TransitBody body);

 private:
  GroundSite site_;
  std::unordered_map<std::int64_t, SiteBodyDirection> minutes_;
};

// The ground point at height `heightMetres` from which the aircraft position
// (km) is seen exactly in the direction; none when the direction stands
// below 1 degree or the line of sight misses that sphere behind the aircraft.
std::optional<GroundSite> transitGroundPoint(const VivizVector& aircraft, const SiteBodyDirection& direction,
                                             double heightMetres);

// Whether an aircraft at height H metres sees the whole solar disc when the
// Sun stands e degrees above its horizontal plane and has radius r degrees:
// e + the horizon dip of H exceeds r. False for non-finite H or e.
bool aircraftSeesSun(double heightMetres, double sunElevationDegrees, double sunRadiusDegrees);

// The light of a transit: 2 when the Sun stands between -6 and 0 degrees at
// the site and the aircraft (position in km) sees the whole disc (dawn or
// dusk with a sunlit aircraft), 1 between 0 and 6 degrees with the disc seen
// (low sunlight), else 0.
int transitLightingClass(const VivizVector& aircraft, const SiteBodyDirection& sun);

}  // namespace orvane::aerospace
