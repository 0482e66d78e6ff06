#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/markers/camera_marker_candidate.h"
#include "map/regions/core/kml_geometry_commands.h"

namespace orvane::planning {

// The footprint rings of a marker's overlay text (footprintPolygonsOfText).
// Without a text, a shared marker's text is fetched by its id `markerRef`
// first; none when no text can be had.
QCoro::Task<std::optional<std::vector<map::GeoPoints>>> loadFootprintPolygons(std::optional<std::string> markerRef,
                                                                                std::optional<std::string> overlayText);

// Whether the point stands on the camera marker: inside its footprint, or
// within its standing radius when it has none (standsOnCameraMarkerShape).
// Without the overlay text at hand, it is fetched by `markerRef`.
QCoro::Task<bool> standsOnCameraMarker(common::CameraMarkerCandidate candidate, common::GeoPoint point);

}  // namespace orvane::planning
