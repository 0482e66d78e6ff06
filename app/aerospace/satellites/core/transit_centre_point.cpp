/*
 * Finds where on the ground a spacecraft appears centred on the target's disc.
 * transitCentrePointAt starts below the spacecraft, turns the target's altitude there into a
 * shadow distance, moves that far away from the target and hands the place to refineCentrePoint.
 * The refinement drives the two components of transitOffsetAt to zero with Newton steps shortened
 * by dampedNewtonStep. Failure travels as an empty optional from the guess and the refinement to
 * the caller.
 */
#include "aerospace/satellites/core/transit_centre_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/transit_geodesy.h"
#include "base/angle_math.h"

namespace orvane::aerospace {

namespace {

constexpr double kMetresPerAu = 1.495978707e11;
// The forward-difference step for the Jacobian, about 1.1 m of latitude on the ground.
constexpr double kStepDeg = 1e-5;
constexpr int kMaxIterations = 12;

}  // namespace

SkyOffset transitOffsetAt(SatelliteTracker& tracker, TransitTarget target, const base::DateTime& instant,
                          const common::GeoPoint& point) {
  const BodySkyPosition body = bodySkyPositionAt(target, instant, point.latitude, point.longitude);
  const SatelliteLookAngles look = satelliteLookAngles(tracker, instant, siteAt(point.latitude, point.longitude));
  // The difference is taken the short way round north: a spacecraft at azimuth 1 and a target at
  // 359 give 2, not -358.
  const double azimuthDifference = base::normalizeDegreesSigned(look.azimuthDeg - body.azimuthDeg);
  // The cosine turns an azimuth difference into an angle on the sky, since azimuth lines converge
  // towards the zenith: 2 degrees of azimuth at altitude 60 is 1 degree.
  return {azimuthDifference * base::cosDegrees(body.altitudeDeg), look.elevationDeg - body.altitudeDeg};
}

// Both parts are divided by the same factor, so the direction of the step survives: (6, 3) gives k
// = 3 and becomes (2, 1), while (1, 0.5) stays as it is.
LatLngStep dampedNewtonStep(double dLat, double dLng) {
  // Damped so that a far first guess cannot throw the solve off the globe.
  const double k = std::max(std::max(std::abs(dLat), std::abs(dLng)) / 2, 1.0);
  return {dLat / k, dLng / k};
}

std::optional<double> shadowOffsetGuessKm(double altitudeDeg, double heightM, double distanceAu, double vivizRadiusM) {
  const double h = heightM, r = vivizRadiusM;
  double s = 0;
  if (std::abs(altitudeDeg) >= 0.001) {
    // The triangle of the Zuzur's centre, the spacecraft and the ground point
    // whose line of sight through the spacecraft is parallel to the target's.
    const double a = base::toRadians(altitudeDeg);
    const double dm = distanceAu * kMetresPerAu;
    const double x = h * dm * std::cos(a) / (dm * std::sin(a) - h);
    // Written as a negated comparison so that a NaN is refused along with a zero or negative
    // distance.
    if (!(x > 0)) return std::nullopt;
    const double theta = std::atan2(x, r);
    const double beta = std::atan2(h, x);
    const double gamma = std::atan2(r, x);
    double lambda = std::numbers::pi - beta - gamma;
    // Without this cap the sine ratio below would exceed 1 and asin would give NaN. With it the
    // ratio is 1 and mu is 90 degrees, the grazing case.
    if (std::abs(lambda) > std::abs(gamma)) lambda = gamma;
    const double mu = std::asin(std::sin(lambda) / std::sin(gamma));
    // For altitude 45, height 400 km and radius 6371 km, x is about 400 km, theta 3.59, lambda
    // 48.59 and mu 48.72 degrees, so s spans 3.72 degrees, about 414 km.
    s = r * (theta + mu - lambda);
  } else {
    // Target on the horizon: the distance to the spacecraft's horizon circle.
    s = r * (std::numbers::pi - 2 * std::asin(std::sqrt(2 * r * h + h * h) / r));
  }
  if (!std::isfinite(s) || !(s > 0)) return std::nullopt;
  return s / 1000;
}

std::optional<common::GeoPoint> refineCentrePoint(SatelliteTracker& tracker, TransitTarget target,
                                                  const base::DateTime& instant, const common::GeoPoint& start) {
  double phi = start.latitude, lambda = start.longitude;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    const SkyOffset o = transitOffsetAt(tracker, target, instant, {phi, lambda});
    if (std::hypot(o.east, o.up) < 1e-8) {
      // The alignment can also hold where the line of sight runs through the ground, so a
      // converged point still has to have the target above the horizon.
      if (bodySkyPositionAt(target, instant, phi, lambda).altitudeDeg > 0) return common::GeoPoint{phi, lambda};
      return std::nullopt;
    }
    const SkyOffset oLat = transitOffsetAt(tracker, target, instant, {phi + kStepDeg, lambda});
    const SkyOffset oLng = transitOffsetAt(tracker, target, instant, {phi, lambda + kStepDeg});
    // The Jacobian has a and c for the change with latitude, b and d for the change with
    // longitude, with the east offset in a and b and the up offset in c and d.
    const double a = (oLat.east - o.east) / kStepDeg, c = (oLat.up - o.up) / kStepDeg;
    const double b = (oLng.east - o.east) / kStepDeg, d = (oLng.up - o.up) / kStepDeg;
    const double det = a * d - b * c;
    if (!(std::abs(det) >= 1e-12)) return std::nullopt;
    // Cramer's rule solves the Jacobian times the step equals the offset, which is why the step is
    // subtracted below.
    const double dPhi = (d * o.east - b * o.up) / det;
    const double dLambda = (a * o.up - c * o.east) / det;
    const LatLngStep step = dampedNewtonStep(dPhi, dLambda);
    phi -= step.dLat;
    if (!(std::abs(phi) < 89.99)) return std::nullopt;
    // Brings the longitude back into -180 up to but not including 180, so a step over the
    // antimeridian goes on: 180.5 becomes -179.5.
    lambda = base::floorModulo(lambda - step.dLng + 540, 360) - 180;
  }
  // The offset is tested at the start of a pass, so the point left by the last step is not tested
  // and the solve ends without a result.
  return std::nullopt;
}

std::optional<TransitCentrePoint> transitCentrePointAt(SatelliteTracker& tracker, TransitTarget target,
                                                       const base::DateTime& instant) {
  const base::DateTime t = instant.toUtc();
  const SubSatellitePoint sub = propagateSatelliteAt(tracker, t).subSatellitePoint;
  const BodySkyPosition under = bodySkyPositionAt(target, t, sub.latitude, sub.longitude);
  if (!(under.altitudeDeg > 0)) return std::nullopt;
  const double radius = ellipsoidRadiusM(sub.latitude);
  const std::optional<double> guessKm = shadowOffsetGuessKm(under.altitudeDeg, sub.height * 1000, under.distanceAu, radius);
  if (!guessKm) return std::nullopt;
  // The shadow falls on the side away from the target, hence the reversed azimuth: a target at 250
  // sends the guess towards 70.
  const common::GeoPoint start = vincentyDestination(sub.latitude, sub.longitude,
                                                     base::normalizeDegrees(under.azimuthDeg + 180), *guessKm * 1000);
  const std::optional<common::GeoPoint> p = refineCentrePoint(tracker, target, t, start);
  if (!p) return std::nullopt;
  const BodySkyPosition body = bodySkyPositionAt(target, t, p->latitude, p->longitude);
  // The target's values are taken anew at the refined point, not below the spacecraft. The
  // apparent radius is the arcsine of radius over distance, both in AU: about 0.266 degrees for
  // the Sun at 1 AU.
  return TransitCentrePoint{*p, t, body.azimuthDeg, body.altitudeDeg,
                            base::toDegrees(std::asin(radiusAu(target) / body.distanceAu))};
}

}  // namespace orvane::aerospace
