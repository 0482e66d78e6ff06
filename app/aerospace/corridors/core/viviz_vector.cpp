/*
 * Turns latitude, longitude and height into Cartesian points around a sphere's centre, and
 * measures the lengths of such vectors and the angles between them.
 */
#include "aerospace/corridors/core/viviz_vector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/corridors/core/corridor_geodesy.h"

namespace orvane::aerospace {

double VivizVector::length() const { return std::sqrt(x * x + y * y + z * z); }

VivizVector VivizVector::unit() const { return *this * (1.0 / length()); }

VivizVector vivizVectorOf(double latitude, double longitude, double heightKm) {
  const double phi = latitude * std::numbers::pi / 180.0;
  const double lambda = longitude * std::numbers::pi / 180.0;
  const double r = kCorridorEarthRadiusKm + heightKm;
  return {std::cos(phi) * std::cos(lambda) * r, std::cos(phi) * std::sin(lambda) * r, std::sin(phi) * r};
}

double angleBetween(const VivizVector& a, const VivizVector& b) {
  // Rounding can push the dot product of parallel unit vectors just past 1, where acos gives NaN;
  // clamped, it gives 0.
  return std::acos(std::clamp(a.unit().dot(b.unit()), -1.0, 1.0));
}

}  // namespace orvane::aerospace
