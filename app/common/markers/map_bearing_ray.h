#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::common::inline markers {

// Asks the attached map view for the screen point of a position; none without
// a view or an answer.
using ScreenPointQuery = std::function<QCoro::Task<std::optional<PlanePoint>>(GeoPoint point)>;

// A screen point on the ray from `origin` (shown at `originScreen`) along the
// true bearing `bearingDegrees` on a map rotated by `mapBearingDegrees`: the
// ray keeps the bearing's screen direction and takes its length from the
// projected point 400 km along the bearing. None when the view gives no answer
// (or `screenPointForLatLng` is empty).
QCoro::Task<std::optional<PlanePoint>> screenPointAlongBearing(GeoPoint origin, PlanePoint originScreen,
                                                               double bearingDegrees, double mapBearingDegrees,
                                                               ScreenPointQuery screenPointForLatLng);

}  // namespace orvane::common::markers
