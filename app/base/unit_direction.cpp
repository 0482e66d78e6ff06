#include "base/unit_direction.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::base {

UnitDirection UnitDirection::fromAzimuthElevation(double azimuthDegrees, double elevationDegrees) {
  const double a = toRadians(azimuthDegrees), e = toRadians(elevationDegrees);
  return {std::sin(a) * std::cos(e), std::cos(a) * std::cos(e), std::sin(e)};
}

double directionElevation(const UnitDirection& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0) return 0;
  return toDegrees(std::asin(std::clamp(v.z / length, -1.0, 1.0)));
}

double directionAzimuth(const UnitDirection& v) { return normalizeDegrees(toDegrees(std::atan2(v.x, v.y))); }

}  // namespace orvane::base
