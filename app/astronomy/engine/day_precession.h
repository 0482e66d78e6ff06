#pragma once

#include <array>

#include "astronomy/engine/rotation_matrix.h"

namespace orvane::astro {

// Precession (no nutation) from J2000 to the mean equator of the whole Julian
// day floor(julianDay). Up to eight days are memoised per thread, the oldest
// inserted day dropped first.
RotationMatrix precessionMatrixForDay(double julianDay);

// J2000 right ascension (hours) and declination (degrees) precessed to the
// day of julianDay: {declination of date (degrees), right ascension of date (hours [0, 24))}.
std::array<double, 2> precessRaDecToDate(double ra, double dec, double julianDay);

}  // namespace orvane::astro
