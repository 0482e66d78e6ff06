/*
 * Follows a transit's centre line over the ground and measures the corridor around it.
 * walkCentreLine solves for a centre point at each time step on one side of a start point;
 * corridorHalfWidthKm probes the sky offset around one such point, shifting first the place and
 * then the time. Neither changes the point it is given.
 */
#include "aerospace/satellites/core/transit_centre_line.h"

#include <cmath>

#include "aerospace/satellites/core/satellite_coordinates.h"
#include "base/angle_math.h"
#include "common/geo/china_datums.h"

namespace orvane::aerospace {

namespace {

constexpr int kMaxSteps = 260;
constexpr int kStepSeconds = 2;
constexpr double kWalkKm = 200;
// Used both to move the observer and to divide the resulting change, so the rate stays per
// kilometre.
constexpr double kProbeKm = 0.01;

}  // namespace

std::vector<TransitCentrePoint> walkCentreLine(SatelliteTracker& tracker, TransitTarget target,
                                               const TransitCentrePoint& start, int direction) {
  std::vector<TransitCentrePoint> points;
  common::GeoPoint previous = start.point;
  double walked = 0;
  for (int j = 1; j <= kMaxSteps; ++j) {
    const auto c =
        transitCentrePointAt(tracker, target, start.time.add(base::Duration::seconds(direction * j * kStepSeconds)));
    if (!c) break;
    points.push_back(*c);
    walked += common::haversineKm(previous.latitude, previous.longitude, c->point.latitude, c->point.longitude);
    previous = c->point;
    // Checked after the point is stored, so the last one may lie beyond the limit.
    if (walked >= kWalkKm) break;
  }
  return points;
}

std::optional<double> corridorHalfWidthKm(SatelliteTracker& tracker, TransitTarget target,
                                          const TransitCentrePoint& centre, double bearingDeg) {
  const SkyOffset o0 = transitOffsetAt(tracker, target, centre.time, centre.point);
  const common::GeoPoint moved =
      destinationPointKm(centre.point.latitude, centre.point.longitude, bearingDeg, kProbeKm);
  const SkyOffset o1 = transitOffsetAt(tracker, target, centre.time, moved);
  const SkyOffset later = transitOffsetAt(tracker, target, centre.time.add(base::Duration::milliseconds(50)), centre.point);
  const SkyOffset earlier =
      transitOffsetAt(tracker, target, centre.time.subtract(base::Duration::milliseconds(50)), centre.point);
  const double mx = later.east - earlier.east, my = later.up - earlier.up;
  const double motion = std::hypot(mx, my);
  if (!(motion >= 1e-10)) return std::nullopt;
  // Only the part of the offset across the apparent motion narrows the
  // corridor; along the motion it only shifts the instant.
  const double dx = o1.east - o0.east, dy = o1.up - o0.up;
  // The cross product over the motion's length leaves only the sideways part. With motion (0.03,
  // 0.04) and change (0.001, 0) that is 0.0008 degrees, a rate of 0.08 per km, so a radius of 0.24
  // degrees gives 3 km.
  const double rate = std::abs(dx * my - dy * mx) / motion / kProbeKm;
  if (!(rate >= 1e-10)) return std::nullopt;
  return centre.bodyRadiusDeg / rate;
}

double apparentMotionTiltDeg(double az1, double el1, double az2, double el2) {
  const double d = base::normalizeDegreesSigned(az2 - az1);
  // East or west makes no difference: azimuth 100 to 80 with elevation 50 to 70 gives atan2(20,
  // 10), about 63.4 degrees.
  return base::toDegrees(std::atan2(el2 - el1, std::abs(d) * base::cosDegrees((el1 + el2) / 2)));
}

}  // namespace orvane::aerospace
