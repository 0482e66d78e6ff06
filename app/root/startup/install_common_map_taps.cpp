#include "root/startup/install_common_map_taps.h"

#include <optional>

#include "common/markers/ports.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"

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
}

}  // namespace orvane::root
