#include "user_data/home_map/location_dot_tap.h"

#include "common/context/location_service.h"
#include "platform/core/log.h"
#include "user_data/home_map/ports.h"

namespace orvane::user_data {

void selectDeviceLocationAtDot(const common::GeoPoint& devicePoint) {
  const auto& select = homeMapSelectionPort.get().selectMapLocation;
  if (!select) {
    platform::logLine("[home map] selecting the device position not available");
    return;
  }
  select(devicePoint, common::LocationService::instance().devicePlaceName, true, true);
}

}  // namespace orvane::user_data
