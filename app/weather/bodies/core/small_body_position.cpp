#include "weather/bodies/core/small_body_position.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/minor_body_ephemeris.h"

namespace orvane::weather {

double julianDayOfInstant(const base::DateTime& instant) {
  return static_cast<double>(instant.millisecondsSinceEpoch()) / 86'400'000.0 + 2'440'587.5;
}

double smallBodyMagnitude(double h, double g, double r, double delta, double phaseAngleDegrees) {
  const double t = std::tan(phaseAngleDegrees * std::numbers::pi / 180.0 / 2.0);
  const double phi1 = std::exp(-3.33 * std::pow(t, 0.63));
  const double phi2 = std::exp(-1.87 * std::pow(t, 1.22));
  double s = (1.0 - g) * phi1 + g * phi2;
  // std::max would turn a non-number into the floor; it must stay a non-number.
  if (s < 1e-9) s = 1e-9;
  return h + 5.0 * std::log10(r * delta) - 2.5 * std::log10(s);
}

SmallBodyPosition computeSmallBodyPosition(const SmallBodyElements& elements, const base::DateTime& instant) {
  const double jd = julianDayOfInstant(instant);
  const MinorBodyOrbit& orbit = elements.orbit();
  const astro::MinorBodyEphemerisPoint point = astro::minorBodyEphemeris(orbit.orbit, jd);
  const double v = smallBodyMagnitude(orbit.absoluteMagnitude, orbit.slope, point.r, point.delta, point.phaseAngle);
  return {point.rightAscension * 15.0, point.declination, point.r, point.delta, point.elongation, v};
}

}  // namespace orvane::weather
