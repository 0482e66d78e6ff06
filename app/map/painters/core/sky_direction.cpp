/*
 * Projects sky directions and headings to screen offsets with y downward.
 */
#include "map/painters/core/sky_direction.h"

#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {
constexpr double kRad = std::numbers::pi / 180.0;
}

double lengthOf(PlanePoint v) { return std::hypot(v.x, v.y); }

PlanePoint skyDirectionOffset(double azimuth, double altitude, double bearing, double tilt) {
  const double z = (90.0 - altitude) * kRad;
  const double a = (azimuth - bearing) * kRad;
  const double t = tilt * kRad;
  // Untilted, a horizon direction with azimuth equal to bearing gives (0, -1), straight up; at
  // tilt 90 the zenith lands there instead.
  return {std::sin(z) * std::sin(a), -std::cos(t) * std::sin(z) * std::cos(a) - std::sin(t) * std::cos(z)};
}

PlanePoint headingVector(double radians) { return {std::sin(radians), -std::cos(radians)}; }

}  // namespace orvane::map
