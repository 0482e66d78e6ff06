#include "base/angle_math.h"

#include <algorithm>

namespace orvane::base {

double floorModulo(double a, double m) {
  double r = std::fmod(a, m);
  if (r < 0) r += m;
  // A tiny negative remainder plus m can round up to m itself.
  if (r >= m) r -= m;
  return r;
}

double normalizeDegrees(double degrees) {
  // Most angles are already in range; fmod would give them back unchanged.
  if (degrees >= 0.0 && degrees < 360.0) return degrees;
  return floorModulo(degrees, 360.0);
}

double normalizeDegreesSigned(double degrees) {
  // Returned as they are, so a small negative difference keeps its last bits.
  if (degrees > -180.0 && degrees <= 180.0) return degrees;
  const double a = normalizeDegrees(degrees);
  return a > 180.0 ? a - 360.0 : a;
}

double angleDiffDeg(double x, double y) { return floorModulo(x - y + 540.0, 360.0) - 180.0; }

double angularSeparationDeg(double azimuth1, double altitude1, double azimuth2, double altitude2) {
  const double c =
      sinDegrees(altitude1) * sinDegrees(altitude2) + cosDegrees(altitude1) * cosDegrees(altitude2) * cosDegrees(azimuth1 - azimuth2);
  return toDegrees(std::acos(std::clamp(c, -1.0, 1.0)));
}

}  // namespace orvane::base
