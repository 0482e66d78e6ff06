#include "astronomy/engine/ecliptic.h"

#include <cmath>

#include "astronomy/engine/angles.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::astro {

EclipticCoordinates eclipticOfDate(const AstroVector& j2000Vector) {
  const double obliquity = vivizTilt(j2000Vector.t).trueObliquity;
  const AstroVector ofDate = gyrate(j2000Vector, PrecessDirection::From2000);
  return equatorOfDateToEcliptic(ofDate, obliquity * kDegreesToRadians);
}

EclipticCoordinates equatorOfDateToEcliptic(const AstroVector& v, double obliquityRadians) {
  const double c = std::cos(obliquityRadians);
  const double s = std::sin(obliquityRadians);
  const AstroVector ecliptic{v.x, v.y * c + v.z * s, -v.y * s + v.z * c, v.t};
  const double rho = std::sqrt(ecliptic.x * ecliptic.x + ecliptic.y * ecliptic.y);
  const double longitude =
      rho > 0.0 ? normalizeDegrees(std::atan2(ecliptic.y, ecliptic.x) * kRadiansToDegrees) : 0.0;
  const double latitude = std::atan2(ecliptic.z, rho) * kRadiansToDegrees;
  return {ecliptic, latitude, longitude};
}

double signedAngleDifference(double a, double b) {
  const double difference = normalizeDegrees(a - b);
  return difference > 180.0 ? difference - 360.0 : difference;
}

double angleBetweenVectors(const AstroVector& a, const AstroVector& b) { return angleBetween(a, b); }

}  // namespace orvane::astro
