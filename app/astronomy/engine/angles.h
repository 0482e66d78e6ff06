#pragma once

#include <cmath>

namespace orvane::astro {

// Degree-radian factors of the engine, written out so that every module rounds alike.
inline constexpr double kDegreesToRadians = 0.017453292519943295;
inline constexpr double kRadiansToDegrees = 57.29577951308232;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kArcsecondsToRadians = 4.84813681109536e-6;
inline constexpr double kArcsecondsPerRadian = 206264.80624709636;

// Kilometres per astronomical unit.
inline constexpr double kKmPerAu = 149597870.69098932;

// Sine of an angle in degrees.
inline double sinDegrees(double degrees) { return std::sin(degrees * kDegreesToRadians); }
// Cosine of an angle in degrees.
inline double cosDegrees(double degrees) { return std::cos(degrees * kDegreesToRadians); }
// Tangent of an angle in degrees.
inline double tanDegrees(double degrees) { return std::tan(degrees * kDegreesToRadians); }
// Arc tangent of a real, in degrees.
inline double atanDegrees(double value) { return std::atan(value) * kRadiansToDegrees; }

// Brings an angle into [0, 360) by whole turns; NaN passes through and an
// infinite angle gives NaN instead of looping.
inline double normalizeDegrees(double degrees) {
  if (!std::isfinite(degrees)) return degrees - degrees;
  if (degrees < 0.0 || degrees >= 360.0) {
    degrees -= 360.0 * std::floor(degrees / 360.0);
    if (degrees >= 360.0) degrees -= 360.0;  // a tiny negative input rounds up to 360
    if (degrees < 0.0) degrees += 360.0;
  }
  return degrees;
}

// Brings an angle difference into (−180, 180] by adding or subtracting 360
// repeatedly; NaN passes through and an infinite value gives NaN.
inline double wrapHalfTurn(double degrees) {
  if (!std::isfinite(degrees)) return degrees - degrees;
  while (degrees <= -180.0) degrees += 360.0;
  while (degrees > 180.0) degrees -= 360.0;
  return degrees;
}

}  // namespace orvane::astro
