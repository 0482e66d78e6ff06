#include "root/startup/install_common_map_taps.h"

#include <optional>
#include <utility>

#include "common/markers/map_tap_routing.h"
#include "common/markers/ports.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/surface/ports.h"

namespace orvane::root {

void installMapTapPorts() {
  common::mapTapServicesPort.fill({
      .corridorPlacePickingActive = [] { return false; },
      .stationTransitViewActive = [] { return false; },
      .rocketLaunchViewActive = [] { return false; },
      .hasSelectedPin = [] { return map::selectedPin().value().has_value(); },
      .clearSelectedPin = [] { map::clearSelectedPin(); },
      .activePinLocation = [] { return std::optional<common::GeoPoint>(map::activePinLocation()); },
  });
  // The home map engines offer a tap to the views that pick a place first.
  // The user tracks and the building areas take no taps yet: they have no
  // tap handling of their own.
  map::HomeMapSurfacePort surface = map::homeMapSurfacePort.get();
  surface.offerTap = [](common::GeoPoint point) { return common::handleMapPlacePick(point); };
  map::homeMapSurfacePort.fill(std::move(surface));
}

}  // namespace orvane::root
