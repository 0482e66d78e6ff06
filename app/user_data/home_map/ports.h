#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// The home map's selection, as the device-location dot needs it. Without it
// choosing the dot is logged as not available.
struct HomeMapSelectionPort {
  // Clears other selections and selects the point as a place with its name;
  // with both device flags set it is also the selected device position.
  std::function<void(const common::GeoPoint& point, const std::optional<std::string>& name, bool isDevice,
                     bool followsDevice)>
      selectMapLocation{};
};
inline common::Port<HomeMapSelectionPort> homeMapSelectionPort{"user_data/home_map/HomeMapSelectionPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::user_data
