#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/markers/online_marker.h"
#include "user_data/offline_markers/core/marker_override.h"

namespace orvane::user_data {

// A marker of the backend's class "Marker" as the home map shows it: drawn
// by the server marker layer under the id "pm_" + objectId.
using ServerMarker = common::OnlineMarker;

// Whether the marker carries a 3D model: a non-empty modelId, else a
// non-empty model.
bool markerHasModel(const ServerMarker& marker);

// The marker as shown with the user's override: itself when there is none or
// it changes nothing of its placement; otherwise a copy at the override's
// position (each coordinate falling back to the marker's) with the override's
// height, width, bottom elevation (as height above ground), from-sea-level
// flag and rotation where it gives them.
ServerMarker applyMarkerOverride(const ServerMarker& marker, const std::optional<MarkerOverride>& override);

// The loaded override of the marker with that objectId, none without one.
std::optional<MarkerOverride> markerOverrideOf(const std::string& objectId);

// The marker's position.
common::GeoPoint serverMarkerPoint(const ServerMarker& marker);

}  // namespace orvane::user_data
