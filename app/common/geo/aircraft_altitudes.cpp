#include "common/geo/aircraft_altitudes.h"

namespace orvane::common::inline geo {

double standardPressureAtAltitudeFeet(double pressureAltitudeFeet) {
  // International Standard Atmosphere troposphere: 288.15 K at sea level, 6.5 K/km lapse.
  return 1013.25 * std::pow(1 - pressureAltitudeFeet * 0.3048 * 0.0065 / 288.15, 5.25587611351287);
}

double barometricAltitudeQnhFeet(double pressureAltitudeFeet, double qnhHpa) {
  const double pressure = standardPressureAtAltitudeFeet(pressureAltitudeFeet);
  return (1 - std::pow(pressure / qnhHpa, 0.1902632365)) * 44330.76923076923 * 3.280839895;
}

}  // namespace orvane::common::geo
