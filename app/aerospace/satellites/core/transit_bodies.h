#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "astronomy/engine/observer.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The bodies a satellite can be seen crossing.
enum class TransitBody { sun, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune };

// "Sun", "Moon", "Mercury", ...
std::string_view transitBodyLabel(TransitBody body);
// The body's radius, astronomical units.
double transitBodyRadiusAu(TransitBody body);

// A body's disk seen by an observer: azimuth, altitude (geometric, no
// refraction) and angular radius, degrees.
struct BodyDiskPosition {
  double azimuth = 0;
  double altitude = 0;
  double angularRadius = 0;
};
// Memoised per millisecond, body and observer (32 entries, oldest dropped).
BodyDiskPosition bodyDiskPosition(const astro::Observer& observer, TransitBody body, const base::DateTime& instant);

// The initial great-circle bearing from a to b, degrees 0..360.
double bearingBetween(const PathPoint& a, const PathPoint& b);
// atan2(el2 − el1, |Δaz|·cos((el1 + el2)/2)) in degrees, Δaz wrapped into (−180, 180].
double skyMotionAngle(double azimuth1, double elevation1, double azimuth2, double elevation2);
// An angle difference wrapped into (−180, 180].
double wrapDegrees180(double degrees);

// The instant of least separation between satellite and body within
// [start, end] by a ternary search to the millisecond; throws Sgp4Error.
base::DateTime refineClosestApproach(SatelliteTracker& tracker, const ObserverSite& site,
                                     const astro::Observer& observer, TransitBody body, const base::DateTime& start,
                                     const base::DateTime& end);

// The ground point from which the satellite is seen on the body's centre at
// an instant, with the body's disk seen from there.
struct TransitCentre {
  PathPoint point;
  base::DateTime time;
  BodyDiskPosition body;
};
// Newton steps on the sky offset from the sub-satellite point; none when the
// body is not above the horizon there or at the result, or the search fails.
std::optional<TransitCentre> transitCentreAt(SatelliteTracker& tracker, TransitBody body,
                                             const base::DateTime& instant);
// The centre points 2 s apart from `centre` later (+1) or earlier (−1): at
// most 260, ending after 200 km of ground or at the first instant without one.
std::vector<TransitCentre> sampleTransitCentreLine(SatelliteTracker& tracker, TransitBody body,
                                                   const TransitCentre& centre, int direction);
// The path's half-width (km) at a centre point across the bearing, from how
// fast the satellite–body offset changes across the sky motion; none when
// the motion or that rate is below 1e-10.
std::optional<double> pathHalfWidthNumeric(SatelliteTracker& tracker, TransitBody body, const TransitCentre& centre,
                                           double bearing);

// The site and astronomy observer of a ground point, both at height 0.
ObserverSite siteAt(double latitude, double longitude);
astro::Observer observerAt(double latitude, double longitude);

}  // namespace orvane::aerospace
