#include "astronomy/engine/low_precision_sun.h"

#include <cmath>

#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kStandardZenithRadians = 1.5853349194640094;  // 90.833 degrees

double meanAnomaly(double t) { return 357.52911 + t * (35999.05029 - 0.0001537 * t); }

double reducedMeanLongitude(double t) {
  double l0 = 280.46646 + t * (36000.76983 + 0.0003032 * t);
  if (!std::isfinite(l0)) return l0 - l0;
  while (l0 > 360.0) l0 -= 360.0;
  while (l0 < 0.0) l0 += 360.0;
  return l0;
}

}  // namespace

double approxObliquity(double t) {
  return 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - 0.001813 * t))) / 60.0) / 60.0 +
         0.00256 * base::cosDegrees(125.04 - 1934.136 * t);
}

double approxSunEquationOfCenter(double t) {
  const double m = meanAnomaly(t) * base::kDegreesToRadians;
  return std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) + std::sin(2.0 * m) * (0.019993 - 0.000101 * t) +
         std::sin(3.0 * m) * 0.000289;
}

double approxSunTrueLongitude(double t) { return reducedMeanLongitude(t) + approxSunEquationOfCenter(t); }

double approxSunApparentLongitude(double t) {
  return approxSunTrueLongitude(t) - 0.00569 - 0.00478 * base::sinDegrees(125.04 - 1934.136 * t);
}

double approxSunDeclination(double t) {
  return std::asin(base::sinDegrees(approxObliquity(t)) * base::sinDegrees(approxSunApparentLongitude(t))) *
         base::kRadiansToDegrees;
}

double approxEquationOfTime(double t) {
  const double y = std::pow(base::tanDegrees(approxObliquity(t) / 2.0), 2.0);
  const double l0 = reducedMeanLongitude(t) * base::kDegreesToRadians;
  const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double m = meanAnomaly(t) * base::kDegreesToRadians;
  const double value = y * std::sin(2.0 * l0) - 2.0 * e * std::sin(m) + 4.0 * e * y * std::sin(m) * std::cos(2.0 * l0) -
                       0.5 * y * y * std::sin(4.0 * l0) - 1.25 * e * e * std::sin(2.0 * m);
  return value * base::kRadiansToDegrees * 4.0;
}

double sunriseHourAngle(double latitude, double declination) {
  const double cosH = std::cos(kStandardZenithRadians) / (base::cosDegrees(latitude) * base::cosDegrees(declination)) -
                      base::tanDegrees(latitude) * base::tanDegrees(declination);
  if (cosH >= 1.0) return -1.0;
  if (cosH <= -1.0) return -2.0;
  return std::acos(cosH);
}

double sunriseHourAngleNegated(double latitude, double declination) {
  const double h = sunriseHourAngle(latitude, declination);
  return h == -1.0 || h == -2.0 ? h : -h;
}

// The low-precision solar coordinates of the Astronomical Almanac (section C,
// "Low precision formulas for the Sun"), in days from J2000.0.
AlmanacSunPosition lowPrecisionSun(double julianDay) {
  const double n = julianDay - 2451545.0;
  const double meanLongitude = base::floorModulo(280.46 + 0.9856474 * n, 360.0);
  const double g = base::toRadians(base::floorModulo(357.528 + 0.9856003 * n, 360.0));
  const double longitude = base::floorModulo(meanLongitude + 1.915 * std::sin(g) + 0.020 * std::sin(2.0 * g), 360.0);
  const double distance = 1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2.0 * g);
  return {longitude, distance};
}

}  // namespace orvane::astro
