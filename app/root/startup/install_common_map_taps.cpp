#include "root/startup/install_common_map_taps.h"

#include <optional>
#include <utility>
#include <vector>

#include "common/markers/map_tap_routing.h"
#include "common/markers/ports.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/overlays/rockets/rocket_transit_layer.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/map_focus.h"
#include "map/selection/home_selection.h"
#include "map/selection/tap_point_pick.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/state/home_map_camera.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "user_data/markers/ports.h"

namespace orvane::root {
namespace {

// The own markers drawn on the home map; none while the layer is not there.
std::optional<std::vector<user_data::LocalTapMarker>> localTapMarkers() {
  const map::UserMarkerLayer& layer = map::UserMarkerLayer::instance();
  if (!layer.attached()) return std::nullopt;
  std::vector<user_data::LocalTapMarker> markers;
  for (const common::UserMarkerEntry& entry : layer.entries()) {
    markers.push_back({.sid = entry.sid,
                       .iconId = entry.icon,
                       .title = entry.title,
                       .latitude = entry.latitude,
                       .longitude = entry.longitude,
                       .data = entry.data});
  }
  return markers;
}

}  // namespace

void installMapTapPorts() {
  common::mapTapServicesPort.fill({
      .corridorPlacePickingActive = [] { return false; },
      .stationTransitViewActive = [] { return false; },
      .rocketLaunchViewActive = [] { return false; },
      .hasSelectedPin = [] { return map::selectedPin().value().has_value(); },
      .clearSelectedPin = [] { map::clearSelectedPin(); },
      .activePinLocation = [] { return std::optional<common::GeoPoint>(map::activePinLocation()); },
      .homeMapTap = [](common::GeoPoint point) -> QCoro::Task<bool> { co_return map::handleHomeMapTap(point); },
  });
  // The home map has no layer of shared markers yet: a tap finds the user's
  // own markers only.
  user_data::markerTapMapPort.fill({
      .currentCameraZoom = [] { return map::homeMapCamera().currentCameraZoom(); },
      .localMarkers = &localTapMarkers,
      .showBothMarkerCopies = [] { return false; },
      .focusLocalMarker = [](const std::string& sid) { platform::runDetached(map::focusMarkerOnMap(sid, true)); },
  });
  // The home map engines offer a tap to the views that pick a place first,
  // then to the markers under it, then to the user tracks' lines; the rest
  // moves the planning place. The building areas take no taps yet: they have
  // no tap handling of their own.
  map::HomeMapSurfacePort surface = map::homeMapSurfacePort.get();
  surface.offerTap = [](common::GeoPoint point) {
    const common::MapTapServices& services = common::mapTapServicesPort.get();
    const bool picking = services.corridorPlacePickingActive && services.corridorPlacePickingActive();
    if (!picking && map::RocketTransitLayer::instance().offerTrackTap(point)) return true;
    if (!picking && map::handleHomeMapTap(point)) return true;
    if (!picking && map::TrackOverlay::instance().handleMapTap(point)) return true;
    return common::handleMapPlacePick(point);
  };
  map::homeMapSurfacePort.fill(std::move(surface));
}

}  // namespace orvane::root
