#pragma once

#include <cmath>

namespace orvane::base {

// The one angle library: constants, degree-radian conversions, trigonometry
// in degrees and range reduction. "Modulo" always has the sign of the divisor;
// a non-finite angle gives NaN (an infinite one too, instead of looping).

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kDegreesToRadians = kPi / 180.0;
inline constexpr double kRadiansToDegrees = 180.0 / kPi;
inline constexpr double kArcsecondsToRadians = kPi / 648000.0;
inline constexpr double kArcsecondsPerRadian = 648000.0 / kPi;

inline double toRadians(double degrees) { return degrees * kDegreesToRadians; }
inline double toDegrees(double radians) { return radians * kRadiansToDegrees; }

// Sine, cosine and tangent of an angle in degrees.
inline double sinDegrees(double degrees) { return std::sin(degrees * kDegreesToRadians); }
inline double cosDegrees(double degrees) { return std::cos(degrees * kDegreesToRadians); }
inline double tanDegrees(double degrees) { return std::tan(degrees * kDegreesToRadians); }
// Arc tangent of a real, in degrees.
inline double atanDegrees(double value) { return std::atan(value) * kRadiansToDegrees; }

// a modulo m, in 0 <= r < m for a positive m.
double floorModulo(double a, double m);

// The angle modulo 360, in 0 <= a < 360 (degrees): headings, longitudes, phases.
double normalizeDegrees(double degrees);

// The angle in -180 < a <= 180 (degrees): a turn or difference whose +180 and
// -180 mean the same, kept as +180.
double normalizeDegreesSigned(double degrees);

// ((x - y + 540) modulo 360) - 180: the signed difference x - y in -180 <= d < 180
// (degrees). Unlike normalizeDegreesSigned, a half turn comes out as -180.
double angleDiffDeg(double x, double y);

// The great-circle angle (degrees) between two directions given as azimuth
// and altitude (degrees), in 0 to 180.
double angularSeparationDeg(double azimuth1, double altitude1, double azimuth2, double altitude2);

}  // namespace orvane::base
