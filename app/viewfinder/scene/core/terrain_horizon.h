#pragma once

#include <array>
#include <vector>

namespace orvane::viewfinder {

// The terrain's skyline seen from an eye: per whole degree of azimuth
// (0..359, from north), the highest altitude (degrees) at which terrain
// stands in that direction; −90 where no terrain does.
struct TerrainHorizon {
  std::array<double, 360> altitude{};
};

// The skyline of the terrain vertices `positions` (east, north, up in
// metres, three per vertex) seen from the eye at (eyeEast, eyeNorth, eyeUp).
// A bin between vertex bearings (a far ring whose rays are wider apart
// than a degree) takes the higher of its nearest filled neighbours, so the
// skyline has no gaps where the mesh is sparse. Vertices within 1 m of the
// eye are left out.
TerrainHorizon terrainHorizonOf(const std::vector<double>& positions, double eyeEast, double eyeNorth, double eyeUp);

}  // namespace orvane::viewfinder
