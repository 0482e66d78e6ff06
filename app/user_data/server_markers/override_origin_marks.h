#pragma once

#include <qcoro/qcorotask.h>

#include "user_data/server_markers/server_marker.h"

namespace orvane::user_data {

// Owner and marker ids of the marks of a moved server marker.
inline constexpr const char* kOverrideOriginOwner = "parse_override_origin";
inline constexpr const char* kOverrideOriginShaftId = "parse_override_origin_shaft";
inline constexpr const char* kOverrideArrowMarkerId = "pm_override_arrow";
inline constexpr const char* kOverrideOriginMarkerId = "pm_override_origin";

// The marks of a selected server marker that the user moved (the marker
// passed in already carries its override): an amber shaft from the server's
// position to the shown one, an arrow at its middle pointing along it, and a
// faded badge at the server's position (put only while the marker is still
// selected). The marks are removed instead when the layer has no list, the
// marker is not in it, or it moved less than 1 m. Runs on the UI loop.
QCoro::Task<> showOverrideOrigin(ServerMarker marker);

}  // namespace orvane::user_data
