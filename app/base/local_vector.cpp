#include "base/local_vector.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::base {

LocalVector LocalVector::fromAzimuthElevation(double azimuthDegrees, double elevationDegrees) {
  const double a = toRadians(azimuthDegrees), e = toRadians(elevationDegrees);
  return {std::sin(a) * std::cos(e), std::cos(a) * std::cos(e), std::sin(e)};
}

LocalVector crossProduct(const LocalVector& a, const LocalVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double directionElevation(const LocalVector& v) {
  const double length = std::sqrt(v.dot(v));
  if (length == 0) return 0;
  return toDegrees(std::asin(std::clamp(v.z / length, -1.0, 1.0)));
}

double directionAzimuth(const LocalVector& v) { return normalizeDegrees(toDegrees(std::atan2(v.x, v.y))); }

}  // namespace orvane::base
