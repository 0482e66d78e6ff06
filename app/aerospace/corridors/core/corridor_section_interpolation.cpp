/*
 * Blends two corridor sections at a fraction between them and places points in a flat kilometre
 * frame, taking longitudes and bearings the short way round.
 */
#include "aerospace/corridors/core/corridor_section_interpolation.h"

#include <cmath>
#include <numbers>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

CorridorLocalPoint corridorLocalPoint(const common::GeoPoint& origin, double latitude, double longitude) {
  const double cosLatitude = std::cos(origin.latitude * std::numbers::pi / 180);
  return {base::angleDiffDeg(longitude, origin.longitude) * kCorridorKmPerDegree * cosLatitude,
          (latitude - origin.latitude) * kCorridorKmPerDegree};
}

CorridorSection interpolateCorridorSection(const CorridorSection& a, const CorridorSection& b, double t) {
  constexpr double pi = std::numbers::pi;
  CorridorSection section;
  section.latitude = lerp(a.latitude, b.latitude, t);
  // The outer call wraps the sum again: halfway from 179 to -179 the sum is 180, which comes out
  // as -180.
  section.longitude = base::angleDiffDeg(a.longitude + t * base::angleDiffDeg(b.longitude, a.longitude), 0);
  // Adding 3 pi before the modulo and taking pi off afterwards gives a turn in [-pi, pi): from 0.1
  // to 2 pi - 0.1 it is -0.2.
  section.bearing = a.bearing + (base::floorModulo(b.bearing - a.bearing + 3 * pi, 2 * pi) - pi) * t;
  section.left = lerp(a.left, b.left, t);
  section.right = lerp(a.right, b.right, t);
  section.low = lerp(a.low, b.low, t);
  section.median = lerp(a.median, b.median, t);
  section.high = lerp(a.high, b.high, t);
  section.samples = (t >= 0.5 || std::isnan(t)) ? b.samples : a.samples;
  return section;
}

}  // namespace orvane::aerospace
