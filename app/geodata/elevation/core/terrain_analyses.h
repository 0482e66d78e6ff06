#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::geodata {

// How far a point stands above its surroundings.
struct SurroundingsHeight {
  double metres = 0.0;
  bool found = false;
  bool operator==(const SurroundingsHeight&) const = default;
};

// The radius (metres) of the surroundings.
inline constexpr double kSurroundingsRadius = 15000.0;

// The point's height less the lowest height found every 15 degrees of
// bearing at 5,250, 10,500 and 15,000 m, not below 0; (0, false) where the
// point has no height. Points without a height are skipped.
SurroundingsHeight heightAboveSurroundings(const common::ElevationGrid& sampler, const common::GeoPoint& point);

// The hue (degrees) of each of the `samples` (clamped to 2..512) points of
// the sight line from A (height hA metres above sea level) to B (hB): the
// ends 120 (green); inner points 0 where the line touches or passes under the
// terrain, else 30 + 114 x clearance / 50 m (at most 144). None when A and B
// coincide, the geometry cannot be computed, or the terrain has no height
// at an inner point.
std::optional<std::vector<double>> lineOfSightHues(const common::GeoPoint& a, int samples,
                                                   const common::ElevationGrid& sampler, const common::GeoPoint& b,
                                                   double heightA, double heightB);

// The key of a DEM area: south, north, west and east with 6 decimals, then
// the reach and the search radius with 1, joined by ",".
std::string demAreaKey(double south, double north, double west, double east, double reach, double searchRadius);

// The whole-degree tiles a box touches:
// (floor(north) - floor(south) + 1) x (floor(east) - floor(west) + 1).
int demAreaTileCount(double south, double north, double west, double east);

}  // namespace orvane::geodata
