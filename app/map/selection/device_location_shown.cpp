#include "map/selection/device_location_shown.h"

#include "common/context/location_service.h"
#include "map/state/home_map_items.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

std::optional<common::GeoPoint> shownDevicePositionOf(const common::LocationService& service) {
  if (!service.hasDevicePosition || !service.fixFromDevice || common::manualDeviceLocation()) return std::nullopt;
  if (service.deviceLatitude == 0 && service.deviceLongitude == 0) return std::nullopt;
  return common::GeoPoint{service.deviceLatitude, service.deviceLongitude};
}

void startShowingDeviceLocation() {
  // Listens for the rest of the process: the handle is never destroyed, so
  // that it cannot outlive the service at exit.
  static platform::ListenerHandle* listening = nullptr;
  if (listening != nullptr) return;
  common::LocationService& service = common::LocationService::instance();
  const auto publish = [&service] {
    homeMapItems().shownDeviceLocation().setValue(shownDevicePositionOf(service));
  };
  listening = new platform::ListenerHandle(service.addListener(publish));
  publish();
}

}  // namespace orvane::map
