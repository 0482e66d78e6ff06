#include "astronomy/engine/astro_vector.h"

#include <cmath>
#include <stdexcept>

#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// Times match when their TT values are equal as reals (NaN never matches).
void requireSameTime(const AstroTime& a, const AstroTime& b) {
  if (!(a.tt() == b.tt()))
    throw std::invalid_argument("Attempt to operate on two vectors from different times.");
}

}  // namespace

double AstroVector::length() const { return std::sqrt(x * x + y * y + z * z); }

AstroVector addVectors(const AstroVector& a, const AstroVector& b) {
  requireSameTime(a.t, b.t);
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.t};
}

AstroVector subtractVectors(const AstroVector& a, const AstroVector& b) {
  requireSameTime(a.t, b.t);
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.t};
}

AstroVector scaleVector(const AstroVector& v, double factor) {
  return {v.x * factor, v.y * factor, v.z * factor, v.t};
}

double vectorLength(const AstroVector& v) { return v.length(); }

double dotProduct(const AstroVector& a, const AstroVector& b) {
  requireSameTime(a.t, b.t);
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

AstroVector spinVector(const AstroVector& v, double angleDegrees) {
  const double c = base::cosDegrees(angleDegrees);
  const double s = base::sinDegrees(angleDegrees);
  return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z, v.t};
}

AstroVector negateVector(const AstroVector& v) { return {-v.x, -v.y, -v.z, v.t}; }

double angleBetween(const AstroVector& a, const AstroVector& b) {
  const double r = dotProduct(a, b) / (a.length() * b.length());
  if (r <= -1.0) return 180.0;
  if (r >= 1.0) return 0.0;
  return std::acos(r) * base::kRadiansToDegrees;
}

AstroVector stateToVector(const StateVector& s) { return {s.x, s.y, s.z, s.t}; }

StateVector subtractStates(const StateVector& a, const StateVector& b) {
  requireSameTime(a.t, b.t);
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.vx - b.vx, a.vy - b.vy, a.vz - b.vz, a.t};
}

AstroVector vectorAtTime(const PlainVector& v, const AstroTime& time) {
  return {v.x, v.y, v.z, time};
}

AstroVector vectorAtTime(const AstroVector& v, const AstroTime& time) {
  return {v.x, v.y, v.z, time};
}

}  // namespace orvane::astro
