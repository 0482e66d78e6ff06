#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::map {

// The highest scene height an online marker may set, metres.
inline constexpr double kMaxMarkerSceneHeightM = 10000;

// Places the scene pin at an online marker's point with its title; when the
// marker brings a height (clamped to 0..10000 m) or an elevation above 0,
// stores the scene height and applies the target: the elevation as the
// height above sea level with `absolute`, else as an offset above the ground
// at the point.
QCoro::Task<> placeSceneFromMarker(bool absolute, std::optional<double> heightM, std::string title,
                                   common::GeoPoint point, double elevationM);

}  // namespace orvane::map
