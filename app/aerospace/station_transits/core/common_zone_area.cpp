/*
 * Measures a zone on the sphere by turning its corners from degrees into unit vectors and adding
 * up the signed solid angles of the triangles between them. The points must follow one another
 * around the edge, since their order decides each triangle's sign.
 */
#include "aerospace/station_transits/core/common_zone_area.h"

#include <array>
#include <cmath>

namespace orvane::aerospace {

namespace {

using Vector = std::array<double, 3>;

Vector unitVector(const LatLngPair& point) {
  constexpr double kRadiansPerDegree = 0.017453292519943295;
  const double phi = point[0] * kRadiansPerDegree;
  const double lambda = point[1] * kRadiansPerDegree;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

double dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

double commonZoneAreaKm2(const std::vector<LatLngPair>& outline) {
  if (outline.size() < 3) return 0;
  // A fan of spherical triangles from the first vertex, each by the
  // Van Oosterom–Strackee formula for a triangle's solid angle.
  const Vector a = unitVector(outline.front());
  // The sum stays signed until the end, so fan triangles lying outside a concave outline cancel.
  double sum = 0;
  for (std::size_t j = 1; j + 1 < outline.size(); ++j) {
    const Vector b = unitVector(outline[j]);
    const Vector c = unitVector(outline[j + 1]);
    // The corners (0, 0), (0, 90) and (90, 0) give 2·atan2(1, 1) = π/2, an eighth of the sphere.
    sum += 2 * std::atan2(dot(a, cross(b, c)), 1 + dot(a, b) + dot(b, c) + dot(c, a));
  }
  return std::abs(sum) * 6371.0 * 6371.0;
}

}  // namespace orvane::aerospace
