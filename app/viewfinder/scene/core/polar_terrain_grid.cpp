#include "viewfinder/scene/core/polar_terrain_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace orvane::viewfinder {

PolarTerrainGrid buildPolarTerrainGrid(const std::function<double(double east, double north)>& heightAt, int rings,
                                       int spokes, double nearestDistance, double farthestDistance) {
  if (rings < 2 || spokes < 3 || !(nearestDistance > 0) || !(farthestDistance > nearestDistance)) {
    throw std::invalid_argument("polar terrain grid needs two rings, three spokes and growing distances");
  }
  PolarTerrainGrid grid;
  grid.rings = rings;
  grid.spokes = spokes;
  grid.positions.reserve(static_cast<std::size_t>(rings) * spokes * 3);
  const double ratio = std::pow(farthestDistance / nearestDistance, 1.0 / (rings - 1));
  for (int r = 0; r < rings; ++r) {
    const double distance = nearestDistance * std::pow(ratio, r);
    for (int s = 0; s < spokes; ++s) {
      const double bearing = 2 * std::numbers::pi * s / spokes;
      const double east = distance * std::sin(bearing);
      const double north = distance * std::cos(bearing);
      grid.positions.insert(grid.positions.end(), {east, north, heightAt(east, north)});
      grid.distances.push_back(distance);
    }
  }
  grid.indices.reserve(static_cast<std::size_t>(rings - 1) * spokes * 6);
  for (int r = rings - 2; r >= 0; --r) {
    for (int s = 0; s < spokes; ++s) {
      const auto at = [&](int ring, int spoke) { return static_cast<std::uint32_t>(ring * spokes + spoke % spokes); };
      const std::uint32_t a = at(r, s);
      const std::uint32_t b = at(r, s + 1);
      const std::uint32_t c = at(r + 1, s);
      const std::uint32_t d = at(r + 1, s + 1);
      grid.indices.insert(grid.indices.end(), {c, d, a, a, d, b});
    }
  }
  return grid;
}

}  // namespace orvane::viewfinder
