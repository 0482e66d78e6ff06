#pragma once

namespace orvane::base {

// Angle helpers every heading computation relies on. "Modulo" always has the
// sign of the divisor; a non-finite angle gives a non-finite result.

// a modulo m, in 0 <= r < m for a positive m.
double floorModulo(double a, double m);

// The angle modulo 360, in 0 <= a < 360 (degrees).
double normalizeDegrees(double degrees);

// The angle in -180 < a <= 180 (degrees).
double normalizeDegreesSigned(double degrees);

// ((x - y + 540) modulo 360) - 180: the signed difference x - y in -180 <= d < 180 (degrees).
double angleDiffDeg(double x, double y);

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegreesToRadians = kPi / 180.0;
inline constexpr double kRadiansToDegrees = 180.0 / kPi;

inline double toRadians(double degrees) { return degrees * kDegreesToRadians; }
inline double toDegrees(double radians) { return radians * kRadiansToDegrees; }

}  // namespace orvane::base
