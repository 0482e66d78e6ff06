#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

namespace orvane::common::inline terrain {

// The terrain horizon around a place (degrees), from the 90 m elevation cells
// within 50 km: 360 altitudes, one per degree of azimuth from north through
// east (terrainHorizonProfile). All zeros, a flat horizon, when no elevation
// source is installed or the cells cannot be loaded (logged). Never fails.
QCoro::Task<std::vector<double>> lookUpTerrainHorizonProfile(double latitude, double longitude);

}  // namespace orvane::common::terrain
