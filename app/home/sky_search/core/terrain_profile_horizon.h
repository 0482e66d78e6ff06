#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::home {

// Ground samples of a horizon profile lie about this far apart (metres).
inline constexpr double kHorizonProfileStepMetres = 90.0;

// The apparent elevation angle (degrees) of the highest terrain seen from
// `point` along `bearingDegrees` out to `maxDistanceMetres`, the eye
// `eyeHeight` metres above the ground there: the largest elevation angle to a
// ground sample of the straight profile (about every 90 m) plus the
// refraction lift of 0.13 × distance / 12,756,274 m. None when the ground at
// either end is unknown, the profile is shorter than one step, or no finite
// angle results.
std::optional<double> terrainProfileHorizon(const common::ElevationGrid& ground, double eyeHeight,
                                            double maxDistanceMetres, const common::GeoPoint& point,
                                            double bearingDegrees);

}  // namespace orvane::home
