#pragma once

#include <qcoro/qcorotask.h>

#include "map/surface/override_origin_clearing.h"
#include "user_data/server_markers/server_marker.h"

namespace orvane::map {

// The marks of a selected server marker that the user moved (the marker
// passed in already carries its override): an amber shaft from the server's
// position to the shown one, an arrow at its middle pointing along it, and a
// faded badge at the server's position (put only while the marker is still
// selected). The marks are removed instead when the layer has no list, the
// marker is not in it, or it moved less than 1 m. Runs on the UI loop.
QCoro::Task<> showOverrideOrigin(user_data::ServerMarker marker);

}  // namespace orvane::map
