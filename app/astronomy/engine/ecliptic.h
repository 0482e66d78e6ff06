#pragma once

#include "astronomy/engine/astro_vector.h"

namespace orvane::astro {

// A vector in the true ecliptic and equinox of date (AU) with its ecliptic
// latitude (degrees) and longitude (degrees [0, 360)).
struct EclipticCoordinates {
  AstroVector vector;
  double latitude;
  double longitude;
};

// Ecliptic coordinates of date of a J2000 equatorial vector.
EclipticCoordinates eclipticOfDate(const AstroVector& j2000Vector);
// Ecliptic coordinates of a vector in the equator of date, for an obliquity in radians.
EclipticCoordinates equatorOfDateToEcliptic(const AstroVector& ofDateVector, double obliquityRadians);
// Angle between two vectors in degrees (cosine clamped to [−1, 1]).
double angleBetweenVectors(const AstroVector& a, const AstroVector& b);

}  // namespace orvane::astro
