#pragma once

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/markers/user_marker_items.h"

namespace orvane::common::inline markers {

// The drop of a dragged user marker at `point`: hands both to the map markers
// (MarkerDragMapPort) and passes their failures on; std::logic_error without
// them.
QCoro::Task<> moveUserMarkerTo(UserMarkerEntry marker, GeoPoint point);

}  // namespace orvane::common::markers
