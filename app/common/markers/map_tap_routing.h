#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "base/date_time.h"

namespace orvane::common::inline markers {

// The order in which a tap on a map view is offered to the features that may
// claim it; the planning place is the usual taker.

// A picked place: to the aircraft-corridor page while it waits for one; not
// handled unless the station-transit or rocket-launch view is active; with a
// pin selected, clears the selection and moves the planning place to the
// active pin; otherwise moves the planning place to the point and, for a
// rocket launch, the planning time to when its ascent passes there.
bool handleMapPlacePick(const GeoPoint& point, const std::optional<std::string>& name = std::nullopt);

// Offers the tap to the place pick, the user tracks, the building areas and
// the home map in turn, then to the map view's own default action.
QCoro::Task<> routeMapTap(std::function<void(const GeoPoint& point)> defaultTapAction, GeoPoint point);

}  // namespace orvane::common::markers
