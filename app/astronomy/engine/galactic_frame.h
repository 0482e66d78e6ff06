#pragma once

#include <array>
#include <vector>

#include "astronomy/engine/rotation_matrix.h"

namespace orvane::astro {

// One point of the galactic equator: J2000 right ascension (hours),
// declination (degrees) and its galactic longitude (degrees).
struct GalacticEquatorPoint {
  double ra;
  double dec;
  double galacticLongitude;
};

// The fixed rotation from the galactic frame (x to the centre, z to the north
// galactic pole) to the J2000 mean equator.
RotationMatrix rotationGalacticToJ2000();

// 120 points of the galactic equator at galactic longitudes 0, 3, … 357 degrees;
// built once per thread and returned as the same list.
const std::vector<GalacticEquatorPoint>& galacticEquatorPoints();

// J2000 right ascension (hours, not reduced: up to about 24.86) and
// declination (degrees) of galactic longitude l and latitude b (degrees).
std::array<double, 2> galacticToEquatorial(double l, double b);

}  // namespace orvane::astro
