/*
 * Connects the location service and the map to this area's functions by filling two ports. Calls
 * made through the ports then reach the pin check, the naming and the locate action.
 */
#include "home/location/location_registration.h"

#include <optional>

#include "common/context/location_service.h"
#include "common/context/ports.h"
#include "home/location/current_location.h"
#include "home/location/device_place_name.h"
#include "map/pins/home_map_pins.h"
#include "map/settings/ports.h"
#include "platform/core/async.h"
#include "platform/services/device_location.h"

namespace orvane::home {

void registerLocationServices() {
  common::locationServiceHooksPort.fill({
      .hasPlacedPin =
          [] { return map::cameraPinLocation().value().has_value() || map::scenePinLocation().value().has_value(); },
      .resolveDevicePlaceName =
          [](common::LocationService& service, const platform::services::DevicePosition&) {
            // The hook returns without waiting for the name. Its position argument is unused
            // because the lookup reads the coordinates from the service.
            platform::runDetached(updateDevicePlaceName(service));
          },
      .defaultCityPosition = [] { return std::optional<platform::services::DevicePosition>(); },
  });
  // Returns the task, so the caller can await it and receive its errors.
  map::locateMapPort.fill({.goToMyLocation = [](const QWidget* context) { return goToCurrentLocation(context); }});
}

}  // namespace orvane::home
