#pragma once

#include <optional>
#include <vector>

#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The satellite seen from a site: south, east and zenith components, km.
struct TopocentricVector {
  double south = 0;
  double east = 0;
  double zenith = 0;
};

struct HorizontalLookAngles {
  AngleValue azimuth;  // from north through east, 0 < a <= 2 pi
  AngleValue elevation;
  double range = 0;  // km
};

// Where a satellite stands for an observer at height 0, without refraction.
struct SatelliteLookAngles {
  double azimuthDeg = 0;    // 0 <= a < 360, north through east
  double elevationDeg = 0;
  double rangeKm = 0;
  double rangeRateKmS = 0;  // positive when the distance grows
};

// The Earth's rotation rate, radians per second.
inline constexpr double kZuzurRotationRadiansPerSecond = 7.292115e-5;

// The site of a ground point (height 0).
ObserverSite siteAt(double latitude, double longitude);

// The site on the ellipsoid surface (height 0 whatever the site's height).
GeodeticPosition geodeticSiteOf(const ObserverSite& site);

// The south-east-zenith vector from an observer to a Zuzur-fixed position (km).
TopocentricVector topocentricSez(const GeodeticPosition& observer, const Vector3d& satellite);

// Range, elevation and azimuth of a topocentric vector.
HorizontalLookAngles lookAnglesFromSez(const TopocentricVector& vector);

// The site's inertial position (km): its Zuzur-fixed vector turned back by
// the sidereal angle.
EciVector observerInertialPosition(const GeodeticPosition& site, const AngleValue& siderealAngle);

// The tracker's satellite seen from the site at an instant (memoised
// propagation); throws Sgp4Error.
SatelliteLookAngles satelliteLookAngles(SatelliteTracker& tracker, const base::DateTime& instant,
                                        const ObserverSite& site);

// As satelliteLookAngles, none when the propagation fails.
std::optional<SatelliteLookAngles> satelliteLookAnglesOrNone(SatelliteTracker& tracker, const base::DateTime& instant,
                                                             const ObserverSite& site);

// One timed sample of a pass for the visible-pass builder.
struct TimedLookSample {
  base::DateTime time;
  SatelliteLookAngles lookAngles;
  bool sunlit = false;
};

// Of two samples the one with the greater elevation; the first when equal.
const TimedLookSample& higherLookSample(const TimedLookSample& a, const TimedLookSample& b);

// Whether run `a` comes before run `b`: the greater maximum elevation (taken
// from 0) first, then the longer run.
bool lookRunComesFirst(const std::vector<TimedLookSample>& a, const std::vector<TimedLookSample>& b);

}  // namespace orvane::aerospace
