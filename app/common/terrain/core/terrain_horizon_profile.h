#pragma once

#include <vector>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::common::inline terrain {

// The reach and step of the ground samples along each azimuth (metres) and the
// factor of the Earth's curvature left after terrestrial refraction.
inline constexpr double kHorizonProfileReachMetres = 50'000.0;
inline constexpr double kHorizonProfileSampleMetres = 300.0;
inline constexpr double kCurvatureRefractionFactor = 0.87;

// The terrain horizon around a point on the ground: 360 altitudes in degrees,
// one per degree of azimuth from north through east, each the highest
// elevation angle of the ground samples along that azimuth, a sample at
// distance d dropped by 0.87 × d² / (2R) for the curved Earth with
// refraction. An azimuth whose samples are all unknown, or a point whose own
// ground is unknown, reads 0 (a flat horizon there).
std::vector<double> terrainHorizonProfile(const ElevationGrid& ground, const GeoPoint& point);

}  // namespace orvane::common::terrain
