/*
 * Decides which triangle edges are worth drawing, so that a flat wall made of many triangles shows
 * its outline and not its diagonals. Each edge is looked up by its two welded end points: the
 * first occurrence sets a flag, and later ones can only clear that flag, never set one.
 */
#include "viewfinder/models/core/model_edge_flags.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

namespace orvane::viewfinder {

namespace {

using GridPoint = std::array<long long, 3>;
using EdgeKey = std::pair<GridPoint, GridPoint>;

constexpr double kWeldGrid = 0.01;
// Neighbours this close to one plane show no edge between them.
constexpr double kCoplanarCos = 0.9994;

// Rounds to whole grid steps, so 1.001 and 1.004 both become 100 while 1.006 becomes 101.
GridPoint welded(const double* p) {
  return {std::llround(p[0] / kWeldGrid), std::llround(p[1] / kWeldGrid), std::llround(p[2] / kWeldGrid)};
}

std::array<double, 3> unitNormal(const double* v) {
  const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
  const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
  std::array<double, 3> n = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length > 0) {
    for (double& c : n) c /= length;
  }
  return n;
}

}  // namespace

std::vector<std::uint8_t> modelEdgeFlags(std::span<const double> vertices) {
  const std::size_t triangles = vertices.size() / 9;
  std::vector<std::uint8_t> flags(triangles * 3, 0);
  // Each edge, direction-free, to the corner and triangle of its first
  // occurrence.
  std::map<EdgeKey, std::size_t> first;
  for (std::size_t t = 0; t < triangles; ++t) {
    const double* v = vertices.data() + 9 * t;
    const std::array<double, 3> normal = unitNormal(v);
    for (int k = 0; k < 3; ++k) {
      GridPoint a = welded(v + 3 * k), b = welded(v + 3 * ((k + 1) % 3));
      // Neighbouring triangles usually run along a shared edge in opposite directions; ordering
      // the ends gives both the same key.
      if (b < a) std::swap(a, b);
      const auto [it, inserted] = first.try_emplace({a, b}, 3 * t + k);
      if (inserted) {
        flags[3 * t + k] = 1;
        continue;
      }
      // The stored corner number divided by 3 gives back its triangle: corner 7 belongs to
      // triangle 2.
      const std::array<double, 3> other = unitNormal(vertices.data() + 9 * (it->second / 3));
      const double cos = normal[0] * other[0] + normal[1] * other[1] + normal[2] * other[2];
      // The limit allows a tilt of about 2°. The absolute value accepts neighbours with opposite
      // winding, and a triangle without area has a zero normal, so its cosine of 0 leaves the edge
      // drawn.
      if (std::abs(cos) >= kCoplanarCos) flags[it->second] = 0;
    }
  }
  return flags;
}

}  // namespace orvane::viewfinder
