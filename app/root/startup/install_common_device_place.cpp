/*
 * Connects the location service to the home map's pins and to place naming. The pin values are
 * read at each call, and either a camera or a scene pin is enough.
 */
#include "root/startup/install_common_device_place.h"

#include <optional>

#include "common/context/location_service.h"
#include "common/context/ports.h"
#include "home/location/device_place_name.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "platform/services/device_location.h"

namespace orvane::root {

void installDevicePlacePorts() {
  common::locationServiceHooksPort.fill({
      .hasPlacedPin =
          [] { return map::cameraPinLocation().value().has_value() || map::scenePinLocation().value().has_value(); },
      .resolveDevicePlaceName =
          [](common::LocationService& service, const platform::services::DevicePosition&) {
            // The naming runs detached, so the hook returns without waiting for the name.
            platform::runDetached(home::updateDevicePlaceName(service));
          },
      .defaultCityPosition = [] { return std::optional<platform::services::DevicePosition>(); },
  });
}

}  // namespace orvane::root
