#pragma once

#include "astronomy/engine/astro_time.h"

namespace orvane::astro {

// Kilometres per astronomical unit, the unit of positions.
inline constexpr double kKmPerAu = 149597870.69098932;

// A Cartesian vector with the time it belongs to: AU for positions, AU/day for
// velocities, km in shadow geometry, unitless for directions. Immutable value.
struct AstroVector {
  double x;
  double y;
  double z;
  AstroTime t;

  // Length sqrt(x² + y² + z²).
  double length() const;
};

// Position (AU) and velocity (AU/day) with the time they belong to.
struct StateVector {
  double x;
  double y;
  double z;
  double vx;
  double vy;
  double vz;
  AstroTime t;
};

// A Cartesian triple without a time (AU, or AU/day for a velocity).
struct PlainVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline PlainVector operator+(const PlainVector& a, const PlainVector& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline PlainVector operator-(const PlainVector& a, const PlainVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline PlainVector operator*(const PlainVector& v, double factor) {
  return {v.x * factor, v.y * factor, v.z * factor};
}

// a + b with a's time; throws std::invalid_argument when the times differ.
AstroVector addVectors(const AstroVector& a, const AstroVector& b);
// a - b with a's time; throws std::invalid_argument when the times differ.
AstroVector subtractVectors(const AstroVector& a, const AstroVector& b);
// v × factor with v's time.
AstroVector scaleVector(const AstroVector& v, double factor);
// Length of v.
double vectorLength(const AstroVector& v);
// Dot product; throws std::invalid_argument when the times differ.
double dotProduct(const AstroVector& a, const AstroVector& b);
// Rotation about the z axis by angle degrees (x' = cos·x + sin·y, y' = −sin·x + cos·y).
AstroVector spinVector(const AstroVector& v, double angleDegrees);
// (−x, −y, −z) with v's time.
AstroVector negateVector(const AstroVector& v);
// Angle between two vectors, degrees 0 to 180 (NaN for a zero-length vector).
double angleBetween(const AstroVector& a, const AstroVector& b);
// Position part of a state vector, with its time.
AstroVector stateToVector(const StateVector& s);
// Component-wise difference of two state vectors at equal times.
StateVector subtractStates(const StateVector& a, const StateVector& b);
// A vector with the given components and time.
AstroVector vectorAtTime(const PlainVector& v, const AstroTime& time);
AstroVector vectorAtTime(const AstroVector& v, const AstroTime& time);

inline AstroVector operator+(const AstroVector& a, const AstroVector& b) { return addVectors(a, b); }
inline AstroVector operator-(const AstroVector& a, const AstroVector& b) {
  return subtractVectors(a, b);
}
inline AstroVector operator*(const AstroVector& v, double factor) { return scaleVector(v, factor); }
inline StateVector operator-(const StateVector& a, const StateVector& b) {
  return subtractStates(a, b);
}

}  // namespace orvane::astro
