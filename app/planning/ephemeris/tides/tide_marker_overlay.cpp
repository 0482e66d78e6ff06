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
  auto& selection = tideMapSelection();
  overlayListeners().push_back(
      selection.addListener([&selection] { platform::runDetached(updateTideStationMarkers(selection.value())); }));
  auto& recentre = tideMapRecentreRequest();
  overlayListeners().push_back(recentre.addListener([&recentre] {
    const std::shared_ptr<const TideMapPoint> point = recentre.value();
    if (!point) return;
    tideMarkerOverlayState().lastFocusedStationId = point->id;
    centreMapOnTidePoint(*point, false);
  }));
  platform::runDetached(updateTideStationMarkers(selection.value()));
}

}  // namespace orvane::planning
