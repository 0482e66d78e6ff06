#include "astronomy/engine/spherical_coordinates.h"

#include <cmath>
#include <stdexcept>

#include "base/angle_math.h"

namespace orvane::astro {

SphericalCoordinates sphericalFromVector(const AstroVector& v) {
  const double p = v.x * v.x + v.y * v.y;
  SphericalCoordinates s{};
  if (p == 0.0) {
    if (v.z == 0.0)
      throw std::invalid_argument("Cannot convert zero-length vector to spherical coordinates.");
    s.lat = v.z < 0.0 ? -90.0 : 90.0;  // NaN z counts as positive
    s.lon = 0.0;
  } else {
    s.lon = base::normalizeDegrees(std::atan2(v.y, v.x) * base::kRadiansToDegrees);
    s.lat = std::atan2(v.z, std::sqrt(p)) * base::kRadiansToDegrees;
  }
  s.dist = std::sqrt(v.z * v.z + p);
  return s;
}

AstroVector vectorFromSpherical(const SphericalCoordinates& s, const AstroTime& time) {
  const double latRad = s.lat * base::kDegreesToRadians;
  const double lonRad = s.lon * base::kDegreesToRadians;
  const double rcoslat = s.dist * std::cos(latRad);
  return {rcoslat * std::cos(lonRad), rcoslat * std::sin(lonRad), s.dist * std::sin(latRad), time};
}

EquatorialCoordinates equatorialFromVector(const AstroVector& v) {
  const SphericalCoordinates s = sphericalFromVector(v);
  return {s.lon / 15.0, s.lat, s.dist, v};
}

}  // namespace orvane::astro
