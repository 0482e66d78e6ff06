#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace orvane::viewfinder {

// The ground around a camera as rings of vertices: ring spacing grows with
// distance so that near ground gets detail and far ground few triangles.
struct PolarTerrainGrid {
  std::vector<double> positions;  // east, north, up (m) per vertex
  std::vector<double> distances;  // horizontal distance from the centre (m) per vertex
  std::vector<std::uint32_t> indices;  // triangles, farthest ring first
  int rings = 0;
  int spokes = 0;
};

// The grid of `rings` rings from `nearestDistance` to `farthestDistance`
// (metres, spaced geometrically) by `spokes` directions, heights from
// `heightAt(east, north)`. Triangles run far to near, so drawing them in
// order paints nearer ground over farther ground.
PolarTerrainGrid buildPolarTerrainGrid(const std::function<double(double east, double north)>& heightAt, int rings,
                                       int spokes, double nearestDistance, double farthestDistance);

}  // namespace orvane::viewfinder
