#include "common/markers/map_marker_hooks.h"

#include <utility>

#include "platform/core/log.h"

namespace orvane::common::inline markers {
namespace {

MapFocusRequester& focusSlot() {
  static MapFocusRequester requester;
  return requester;
}

EditedMarkerMover& moverSlot() {
  static EditedMarkerMover mover;
  return mover;
}

}  // namespace

MapFocusRequester setMapFocusRequester(MapFocusRequester requester) {
  return std::exchange(focusSlot(), std::move(requester));
}

EditedMarkerMover setEditedMarkerMover(EditedMarkerMover mover) { return std::exchange(moverSlot(), std::move(mover)); }

void requestMapFocus(const std::string& itemId, const std::optional<GeoPoint>& position) {
  const MapFocusRequester requester = focusSlot();
  if (!requester) {
    platform::logLine("[map] focusing a map item is not available: " + itemId);
    return;
  }
  requester(itemId, position);
}

void moveEditedMarker(const std::string& mapMarkerId, const GeoPoint& point) {
  const EditedMarkerMover mover = moverSlot();
  if (!mover) {
    platform::logLine("[map] moving the edited marker is not available: " + mapMarkerId);
    return;
  }
  mover(mapMarkerId, point);
}

}  // namespace orvane::common::markers
