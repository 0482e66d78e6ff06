/*
 * Passes marker requests on to the handlers held in the markers map port, and only logs the
 * request when no handler is set.
 */
#include "common/markers/map_marker_hooks.h"

#include "common/markers/ports.h"
#include "platform/core/log.h"

namespace orvane::common::inline markers {

void requestMapFocus(const std::string& itemId, const std::optional<GeoPoint>& position) {
  // The handler is copied out of the port, so the call runs on its own copy.
  const auto requester = markersMapPort.get().focusMapItem;
  if (!requester) {
    platform::logLine("[map] focusing a map item is not available: " + itemId);
    return;
  }
  requester(itemId, position);
}

void moveEditedMarker(const std::string& mapMarkerId, const GeoPoint& point) {
  const auto mover = markersMapPort.get().moveEditedMarker;
  if (!mover) {
    platform::logLine("[map] moving the edited marker is not available: " + mapMarkerId);
    return;
  }
  mover(mapMarkerId, point);
}

}  // namespace orvane::common::markers
