#pragma once

#include <functional>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::viewfinder {

// A building outline: a ring of points (degrees) and the building's height in
// metres above its ground.
struct FootprintPolygon {
  std::vector<common::GeoPoint> ring;
  double height = 0;
};

// The ground elevation (metres) at a latitude and longitude (degrees).
using GroundSampler = std::function<double(double latitude, double longitude)>;

// The largest elevation angle (radians) atan2(elevation − eye altitude, d)
// of the grid's terrain from the point along `bearing` (radians from north),
// sampled at 140 equal steps out to `distance` (metres); samples nearer than
// 20 m and samples without elevation are left out; −2 when none is left.
double maxTerrainElevationAngle(const common::ElevationGrid& grid, double latitude, double longitude,
                                double eyeAltitude, double bearing, double distance);

// The nearness rank of a footprint: the squared horizontal distance of its
// mean point from the camera over k², k = clamp(height / 25, 1, 24), so a tall
// building counts as nearer.
double footprintKey(const FootprintPolygon& footprint, double cameraLatitude, double cameraLongitude,
                    double metresPerDegreeLongitude);

// The footprints unchanged when `count` is at least their number; otherwise
// the `count` with the smallest key, in increasing key order (footprints with
// an empty ring are left out).
std::vector<FootprintPolygon> nearestFootprints(const std::vector<FootprintPolygon>& footprints, std::size_t count,
                                                double cameraLatitude, double cameraLongitude,
                                                double metresPerDegreeLongitude);

// Where the prisms are seen from and how many footprints and triangles they
// may take.
struct FootprintPrismView {
  double eyeAltitude = 0;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double metresPerDegreeLongitude = 111320;
  std::size_t maxFootprints = 900;
};

// The footprints extruded to prisms (walls and a flat roof, faces pointing
// outwards and up) in the camera-centred scene frame: nine coordinates per
// triangle, nearest `kMaxFootprintTriangles` only, far to near. Triangles
// the grid's terrain hides from the eye are left out (footprints beyond
// 600 m only).
inline constexpr std::size_t kMaxFootprintTriangles = 21000;
std::vector<double> footprintPrismTriangles(const GroundSampler& ground,
                                            const std::vector<FootprintPolygon>& footprints,
                                            const common::ElevationGrid* grid, const FootprintPrismView& view);

}  // namespace orvane::viewfinder
