/*
 * Wires the tide map group to the marker update and the focus requests to the camera. The listener
 * handles sit in a static list, so the following lasts beyond the installing call.
 */
#include "planning/ephemeris/tides/tide_marker_overlay.h"

#include <vector>

#include "planning/ephemeris/tides/tide_map_focus.h"
#include "planning/ephemeris/tides/tide_station_markers.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {
namespace {

std::vector<platform::ListenerHandle>& overlayListeners() {
  static std::vector<platform::ListenerHandle> listeners;
  return listeners;
}

bool& installed() {
  static bool done = false;
  return done;
}

}  // namespace

bool tideMarkerOverlayInstalled() { return installed(); }

void installTideMarkerOverlay() {
  if (installed()) return;
  installed() = true;
  auto& group = map::tideMapGroup();
  overlayListeners().push_back(
      group.addListener([&group] { platform::runDetached(updateTideStationMarkers(group.value())); }));
  overlayListeners().push_back(map::tideMapFocusRequests().addListener([&group] {
    const std::shared_ptr<const map::TideMapGroup> shown = group.value();
    if (!shown) return;
    // Recorded before centring, so that a marker update with this same focus does not centre the
    // map a second time.
    tideMarkerOverlayState().lastFocusedKey = shown->focus.key;
    centreMapOnTidePoint(shown->focus, false);
  }));
  // The listener hears only later changes; this draws the group already set.
  platform::runDetached(updateTideStationMarkers(group.value()));
}

}  // namespace orvane::planning
