#pragma once

#include <optional>

#include "common/terrain/core/elevation_grid.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline terrain {

// Marches a sight line from the target back towards a camera over terrain, in
// 10 m steps along `azimuthDegrees` from `target`, the line falling at
// `elevationDegrees` below the horizontal (curvature of the ellipsoid in that
// azimuth included). The line starts `objectHeight` (negative taken as 0) above
// the target's ground. Answers the ground point where the line, after having
// been more than `eyeHeight` above the terrain, comes down to eye height;
// none when it meets the ground first, an elevation is missing, or it passes
// `maxDistanceMetres`.
std::optional<GeoPoint> terrainSightLineHit(const ElevationGrid& grid, double eyeHeight, double maxDistanceMetres,
                                            const GeoPoint& target, double elevationDegrees, double azimuthDegrees,
                                            double objectHeight);

}  // namespace orvane::common::terrain
