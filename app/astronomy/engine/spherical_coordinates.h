#pragma once

#include "astronomy/engine/astro_vector.h"

namespace orvane::astro {

// Latitude (degrees, −90 to 90), longitude (degrees, [0, 360) from
// sphericalFromVector) and distance (the unit of the source vector).
struct SphericalCoordinates {
  double lat;
  double lon;
  double dist;
};

// Right ascension (hours [0, 24)), declination (degrees), distance (AU) and
// the vector they were computed from, in the same frame.
struct EquatorialCoordinates {
  double ra;
  double dec;
  double dist;
  AstroVector vec;
};

// Spherical coordinates of a vector; throws std::invalid_argument for the zero vector.
SphericalCoordinates sphericalFromVector(const AstroVector& v);
// The vector of spherical coordinates (degrees), stamped with time.
AstroVector vectorFromSpherical(const SphericalCoordinates& s, const AstroTime& time);
// Right ascension, declination and distance of an equatorial vector.
EquatorialCoordinates equatorialFromVector(const AstroVector& v);

}  // namespace orvane::astro
