#pragma once

#include <functional>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::map {

// What the home map's tap routing asks of the layers other areas draw on it.
// Left empty, no such layer takes a tap.
struct HomeMapTrackTapPort {
  // Offered first: a tap near a drawn point of the shown rocket ascent opens
  // the dialog about that point; false when the tap hits none.
  std::function<bool(const common::GeoPoint&)> offerTrackTap{};
};
inline common::Port<HomeMapTrackTapPort> homeMapTrackTapPort{"map/HomeMapTrackTapPort", common::PortNeed::optional};

}  // namespace orvane::map
