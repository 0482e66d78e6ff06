/*
 * Gets a camera marker's footprint from its overlay text or a cached online fetch, then hands it
 * to the shape rule.
 */
#include "planning/map_overlays/camera_marker_stand.h"

#include <utility>

#include "common/markers/online_marker_details.h"
#include "map/regions/core/kml_overlay.h"
#include "planning/map_overlays/core/camera_marker_rules.h"

namespace orvane::planning {

QCoro::Task<std::optional<std::vector<map::GeoPoints>>> loadFootprintPolygons(std::optional<std::string> markerRef,
                                                                                std::optional<std::string> overlayText) {
  // An empty text counts as missing, so it too leads to the fetch.
  std::optional<std::string> text = overlayText && !overlayText->empty() ? overlayText : std::nullopt;
  if (!text && markerRef) {
    const auto details = co_await common::fetchOnlineMarkerCached(*markerRef);
    if (details) text = details->marker.model;
  }
  if (!text) co_return std::nullopt;
  co_return map::footprintPolygonsOfText(*text);
}

// The parameters are taken by value because the coroutine may suspend during the fetch, and
// references to a caller's temporaries could then dangle.
QCoro::Task<bool> standsOnCameraMarker(common::CameraMarkerCandidate candidate, common::GeoPoint point) {
  const auto footprint = co_await loadFootprintPolygons(candidate.markerRef, candidate.overlayText);
  co_return standsOnCameraMarkerShape(footprint, candidate.point, candidate.width, point);
}

}  // namespace orvane::planning
