#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/geo/geo_point.h"
#include "common/markers/user_marker_items.h"

namespace orvane::common::inline markers {

// Moves a stored marker of the user's to a point: updates the marker being
// edited, rewrites the stored position, records the move and refreshes the
// marker layer. The map markers feature installs it at start-up.
using UserMarkerMover = std::function<QCoro::Task<>(UserMarkerEntry marker, GeoPoint point)>;

// Installs the mover (an empty function removes it); returns the previous one.
UserMarkerMover setUserMarkerMover(UserMarkerMover mover);

// The drop of a dragged user marker at `point`: hands both to the installed
// mover and passes its failures on; std::logic_error without a mover.
QCoro::Task<> moveUserMarkerTo(UserMarkerEntry marker, GeoPoint point);

}  // namespace orvane::common::markers
