#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/context/location_service.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "platform/services/device_location.h"

namespace orvane::common::inline context {

// What the home map and the place defaults give the location service. Where
// a member is missing, the step that needs it fails with std::logic_error.
struct LocationServiceHooks {
  // Whether a camera or scene pin is placed on the home map.
  std::function<bool()> hasPlacedPin{};
  // Starts resolving the place name of the position just applied.
  std::function<void(LocationService& service, const platform::services::DevicePosition& position)>
      resolveDevicePlaceName{};
  // The default city of the device's region or language; none when there is none.
  std::function<std::optional<platform::services::DevicePosition>()> defaultCityPosition{};
};
inline Port<LocationServiceHooks> locationServiceHooksPort{"common/context/LocationServiceHooks", PortNeed::required};

// What the map start centre needs of the home map and the place defaults. A
// missing member makes the function that needs it fail with std::logic_error.
struct MapStartServices {
  // The default places of this device (the demonstration point while the
  // demonstration flag is set, the default cities of its region or language
  // and of its time zone).
  std::function<std::vector<GeoPoint>()> defaultPlaces{};
  // The default place when no position is known.
  std::function<GeoPoint()> deviceLatLngOrDemo{};
  // The home map's pending camera target, when one is stored.
  std::function<std::optional<GeoPoint>()> pendingCameraTarget{};
};
inline Port<MapStartServices> mapStartServicesPort{"common/context/MapStartServices", PortNeed::required};

}  // namespace orvane::common::context
