/*
 * Finds, for each usable track point, the ground spot from which the object appears on the centre
 * of the Sun or Moon. A closed-form estimate on a smooth sphere gives a first distance from the
 * sub-point, and bisection then refines it with the body's position and the ground elevation at
 * each trial spot. Two more bisections find how far the spot can shift toward and away from the
 * sub-point before the object leaves the disc. Distances are kilometres along the sphere and
 * angles are degrees unless converted.
 */
#include "aerospace/rockets/core/body_transit_points.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"

namespace orvane::aerospace {
namespace {

constexpr double kR = 6371;
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kKmPerAu = 149597870.69098932;

double elevationAt(const GroundElevationKm& elevation, double lat, double lng) {
  if (!elevation) return 0;
  return elevation(lat, lng).value_or(0);
}

struct BodyView {
  double azimuth, altitude, distanceKm;
};

BodyView bodyFrom(astro::Body body, const astro::AstroTime& time, double lat, double lng) {
  const auto [distance, horizontal] = astro::bodyHorizontalAt(body, time, lat, lng, astro::Refraction::Normal);
  return {horizontal.azimuth, horizontal.altitude, distance * kKmPerAu};
}

int signOf(double v) { return (v > 0) - (v < 0); }

}  // namespace

std::pair<double, double> sphereDestinationKm(double latitude, double longitude, double bearingDegrees,
                                              double distanceKm) {
  const double d = distanceKm / kR;
  const double lat1 = latitude * kDeg, bearing = bearingDegrees * kDeg;
  // Rounding can push the sine slightly past 1 near a pole, and asin would then return NaN.
  const double lat2 =
      std::asin(std::clamp(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(bearing), -1.0, 1.0));
  const double lng2 = longitude * kDeg + std::atan2(std::sin(bearing) * std::sin(d) * std::cos(lat1),
                                                    std::cos(d) - std::sin(lat1) * std::sin(lat2));
  const double lngDeg = lng2 / kDeg;
  // The double fmod also handles negative input: 190 becomes 730, then 10, then -170, while 180
  // itself becomes -180.
  return {lat2 / kDeg, std::fmod(std::fmod(lngDeg + 540, 360) + 360, 360) - 180};
}

// Works in the vertical plane through the body, with the origin at the sphere's centre and the
// object at height g on the vertical axis. The line from body to object is extended by s until its
// distance from the origin is kR, which gives a quadratic in s. With the body straight overhead uz
// is -1, the near root is h, and the ground distance is 0.
double transitDistanceEstimate(double alpha, double h, double bodyDistance) {
  const double g = kR + h;
  const double horizontal = bodyDistance * std::cos(alpha * kDeg);
  const double vertical = g - (kR + bodyDistance * std::sin(alpha * kDeg));
  const double uz = vertical / std::sqrt(vertical * vertical + horizontal * horizontal);
  const double l = g * uz;
  // The bracket is g² - kR² written out, which avoids subtracting two large squares. A negative
  // result means the line passes the sphere by.
  const double disc = l * l - (2 * kR * h + h * h);
  if (disc < 0) return std::numeric_limits<double>::infinity();
  const double nearRoot = -l - std::sqrt(disc), farRoot = -l + std::sqrt(disc);
  // The smaller positive root is where the line enters the sphere; the other is where it would
  // leave on the far side.
  const double s = nearRoot > 0 ? nearRoot : farRoot;
  if (!(s > 0)) return std::numeric_limits<double>::infinity();
  return std::acos(std::clamp((g + s * uz) / kR, -1.0, 1.0)) * kR;
}

std::vector<BodyTransitPoint> trackBodyTransitPoints(astro::Body body, const std::vector<TimedTrackPoint>& track,
                                                     const GroundElevationKm& elevation) {
  // Angular radius of the disc in degrees, held constant whatever the body's distance at the time.
  const double radius = (body == astro::Body::Sun ? 0.2666 : 0.2593);
  std::vector<BodyTransitPoint> points;
  for (const TimedTrackPoint& point : track) {
    if (point.heightKm < 1) continue;
    const astro::AstroTime time = astro::astroTimeFromEpochMillis(point.instant.millisecondsSinceEpoch());
    const BodyView atSub = bodyFrom(body, time, point.latitude, point.longitude);
    if (atSub.altitude < 5) continue;
    const double heightAboveGround = point.heightKm - elevationAt(elevation, point.latitude, point.longitude);
    double centre = heightAboveGround > 0 ? transitDistanceEstimate(atSub.altitude, heightAboveGround, atSub.distanceKm)
                                          : std::numeric_limits<double>::infinity();
    if (!std::isfinite(centre)) continue;
    // The line of sight runs down away from the body, so with the body at azimuth 90 the spot lies
    // along bearing 270.
    const double back = std::fmod(atSub.azimuth + 180, 360);
    const auto groundAt = [&](double s) { return sphereDestinationKm(point.latitude, point.longitude, back, s); };
    // Body altitude minus object elevation, both seen from s km along that bearing. Close to the
    // sub-point the object stands high and the error is negative; farther out the object sinks and
    // the error turns positive, so the centre is the zero between them.
    const auto angleError = [&](double s) {
      const auto [lat, lng] = groundAt(s);
      const double bodyAltitude = bodyFrom(body, time, lat, lng).altitude;
      const double e = elevationAt(elevation, lat, lng);
      double objectElevation;
      if (s >= 0.001) {
        objectElevation = std::atan2(std::cos(s / kR) * (point.heightKm + kR) - (e + kR),
                                     (point.heightKm + kR) * std::sin(s / kR)) / kDeg;
      } else {
        // This close to the sub-point the object counts as straight overhead, or straight below
        // when the ground is higher.
        objectElevation = point.heightKm >= e ? 90 : -90;
      }
      return bodyAltitude - objectElevation;
    };
    {
      double lo = std::max(0.2 * centre, 0.5), hi = std::max(4 * centre, 2.0);
      const double errLo = angleError(lo), errHi = angleError(hi);
      // Refines only if the bracket holds a sign change; otherwise the sphere estimate stands. For
      // an estimate of 100 km the bracket is 20 to 400 km, and 24 halvings shrink it to well under
      // a metre.
      if (errLo <= 0 && errHi >= 0) {
        for (int i = 0; i < 24; ++i) {
          const double mid = (lo + hi) / 2;
          const double err = angleError(mid);
          if (err >= 0 || std::isnan(err)) hi = mid; else lo = mid;
        }
        centre = (lo + hi) / 2;
      }
    }
    const double radiusDeg = radius;
    // Finds the distance where the error equals the target, or NaN when both ends lie on the same
    // side of it. The caller turns NaN into an extent of 0.
    const auto bisect = [&](double lo, double hi, double target) {
      const auto f = [&](double s) { return angleError(s) - target; };
      const double fLo = f(lo);
      if (fLo == 0) return lo;
      const double fHi = f(hi);
      if (signOf(fHi) == signOf(fLo)) return std::numeric_limits<double>::quiet_NaN();
      double flo = fLo;
      for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        const double fm = f(mid);
        if (signOf(fm) != signOf(flo)) {
          hi = mid;
        } else {
          lo = mid;
          flo = fm;
        }
      }
      return (lo + hi) / 2;
    };
    // At the near edge the object sits one disc radius above the body's centre, hence the negative
    // target; at the far edge it sits one radius below.
    const double nearEdge = bisect(std::max(0.02 * centre, 0.1), centre, -radiusDeg);
    const double farEdge = bisect(centre, centre + 4 * std::max(centre, 20.0), radiusDeg);
    const auto [lat, lng] = groundAt(centre);
    const BodyView atCentre = bodyFrom(body, time, lat, lng);
    const double above = point.heightKm - elevationAt(elevation, lat, lng);
    // The terrain at the centre can differ from that under the object, so the height is checked
    // again there.
    if (above <= 0) continue;
    // Law of cosines between the object and the centre spot, separated by the angle centre / kR.
    const double slant = std::sqrt((above + kR) * (above + kR) + kR * kR - 2 * (above + kR) * kR * std::cos(centre / kR));
    BodyTransitPoint out;
    out.latitude = lat;
    out.longitude = lng;
    // Small-angle width: 500 km of slant range and 0.2666 degrees give about 2.33 km.
    out.halfWidthKm = radius * kDeg * slant;
    out.instant = point.instant;
    out.bodyAzimuthDeg = atCentre.azimuth;
    out.nearExtentKm = std::isnan(nearEdge) ? 0 : centre - nearEdge;
    out.farExtentKm = std::isnan(farEdge) ? 0 : farEdge - centre;
    points.push_back(out);
  }
  return points;
}

}  // namespace orvane::aerospace
