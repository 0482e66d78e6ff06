#pragma once

#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::planning {

// Splits a path (degrees) where a step jumps by more than 180 degrees of
// longitude: the run ends at the crossing on the edge (+-180, the latitude
// interpolated on the unwrapped step) and the next run starts at the mirrored
// edge point, then the step's end. A step from 180 to -180 (or back) runs
// along the edge and is cut at its start. The last run is returned even when
// it holds one point; callers drop runs of one point.
std::vector<std::vector<common::GeoPoint>> splitPathAtAntimeridian(const std::vector<common::GeoPoint>& points);

// The same split for computed curves, which are always drawn as lines: a
// last run of fewer than two points is dropped.
std::vector<std::vector<common::GeoPoint>> splitCurveAtAntimeridian(const std::vector<common::GeoPoint>& points);

}  // namespace orvane::planning
