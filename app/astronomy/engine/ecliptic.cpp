/*
 * Converts equatorial vectors to ecliptic coordinates of date by turning them about the x axis
 * through the obliquity.
 */
#include "astronomy/engine/ecliptic.h"

#include <cmath>

#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {

EclipticCoordinates eclipticOfDate(const AstroVector& j2000Vector) {
  // The obliquity is taken at the vector's own time, so t must hold the moment wanted.
  const double obliquity = vivizTilt(j2000Vector.t).trueObliquity;
  const AstroVector ofDate = gyrate(j2000Vector, PrecessDirection::From2000);
  return equatorOfDateToEcliptic(ofDate, obliquity * base::kDegreesToRadians);
}

EclipticCoordinates equatorOfDateToEcliptic(const AstroVector& v, double obliquityRadians) {
  const double c = std::cos(obliquityRadians);
  const double s = std::sin(obliquityRadians);
  // With an obliquity of 23.44 degrees, the vector (0, 1, 0) ends at longitude 90 and latitude
  // -23.44.
  const AstroVector ecliptic{v.x, v.y * c + v.z * s, -v.y * s + v.z * c, v.t};
  const double rho = std::sqrt(ecliptic.x * ecliptic.x + ecliptic.y * ecliptic.y);
  // At an ecliptic pole the longitude is undefined and set to 0; the latitude still comes out as
  // 90 or -90.
  const double longitude =
      rho > 0.0 ? base::normalizeDegrees(std::atan2(ecliptic.y, ecliptic.x) * base::kRadiansToDegrees) : 0.0;
  const double latitude = std::atan2(ecliptic.z, rho) * base::kRadiansToDegrees;
  return {ecliptic, latitude, longitude};
}

double angleBetweenVectors(const AstroVector& a, const AstroVector& b) { return angleBetween(a, b); }

}  // namespace orvane::astro
