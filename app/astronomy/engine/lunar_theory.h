#pragma once

#include <array>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/spherical_coordinates.h"

namespace orvane::astro {

// A matrix indexed from a lowest row and column: here rows −6..6 (multiples)
// and columns 1..4 (the four lunar arguments).
struct OffsetMatrix {
  static constexpr int kLowestRow = -6;
  static constexpr int kLowestColumn = 1;
  std::array<std::array<double, 4>, 13> rows{};

  double& at(int row, int column) {
    return rows[static_cast<std::size_t>(row - kLowestRow)][static_cast<std::size_t>(column - kLowestColumn)];
  }
  double at(int row, int column) const {
    return rows[static_cast<std::size_t>(row - kLowestRow)][static_cast<std::size_t>(column - kLowestColumn)];
  }
};

// One evaluation of the abridged Brown lunar theory for one time. Prepare it,
// evaluate it once (evaluation adds every term into the sums), drop it.
struct LunarTheoryState {
  double centuries = 0.0;               // T, Julian centuries of TT since J2000
  double inclinationCorrection = 0.0;   // dimensionless
  double longitudeSum = 0.0;            // arcseconds
  double nodeLatitudeSum = 0.0;         // arcseconds
  double latitudeAmplitudeSum = 0.0;    // arcseconds
  double parallaxSum = 3422.7;          // arcseconds
  double meanLongitude = 0.0;           // radians
  double moonAnomaly = 0.0;             // radians
  double sunAnomaly = 0.0;              // radians
  double latitudeArgument = 0.0;        // radians
  double elongation = 0.0;              // radians
  double meanLongitudeCorrection = 0.0;       // arcseconds
  double moonAnomalyCorrection = 0.0;         // arcseconds
  double sunAnomalyCorrection = 0.0;          // arcseconds
  double latitudeArgumentCorrection = 0.0;    // arcseconds
  double elongationCorrection = 0.0;          // arcseconds
  double latitudeArgumentSum = 0.0;           // arcseconds
  OffsetMatrix cosines;  // cos of j × argument k, scaled by the argument's factor^|j|
  OffsetMatrix sines;
  double termReal = 0.0;
  double termImag = 0.0;
};

// Fills the state for a time (its TT only): corrections, arguments, tables.
void prepareLunarTheory(LunarTheoryState& state, const AstroTime& time);
// Geocentric ecliptic latitude (degrees), longitude (degrees [0, 360)) and
// distance (AU) of the Moon, mean ecliptic and equinox of date.
SphericalCoordinates evaluateLunarTheory(LunarTheoryState& state);
// The ecliptic result of evaluateLunarTheory for a time and its rate of change
// per day of TT: degrees/day, degrees/day, AU/day.
struct LunarMotion {
  SphericalCoordinates position;
  SphericalCoordinates rate;
};
// The motion at three times within a day of the middle one, evaluated side by
// side: the middle position is evaluateLunarTheory's to the bit, the others,
// advanced from it by the small changes of the theory's angles, agree to
// 1e-12 degrees; the fundamental arguments' rates, which change by parts in a
// billion a day, are taken at the middle time. Throws std::invalid_argument
// for times farther apart.
std::array<LunarMotion, 3> lunarMotions(const std::array<AstroTime, 3>& times);
// The Moon's geocentric position, AU, J2000 mean equator, carrying time.
AstroVector geoMoon(const AstroTime& time);
// The vector rotated about the x axis by angle radians.
AstroVector rotateAboutXAxis(const AstroVector& v, double angleRadians);

}  // namespace orvane::astro
