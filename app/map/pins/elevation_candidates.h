#pragma once

#include <array>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_coverage.h"

namespace orvane::map {

// The three terrain models in the order the terrain source setting gives
// (srtm90 first while the setting is "auto").
std::array<common::ElevationSource, 3> localDemSourceOrder();

// The readings at a point: the three terrain models and the elevation
// services the user has keys for, each with or without a height.
QCoro::Task<std::vector<common::ElevationReading>> elevationCandidatesAt(common::GeoPoint point);

// The first elevation (metres) of the preferred reading at the point, or none.
QCoro::Task<std::optional<double>> lookupElevation(common::GeoPoint point);

}  // namespace orvane::map
