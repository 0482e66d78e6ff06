#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::map {

// What the home map view needs of the home page above it. Left empty: the
// page counts as online (the internet probe then decides), no tap is taken by
// the shared home map handling and the centre selection does nothing.
struct HomeMapSurfacePort {
  // The home page's online flag.
  std::function<bool()> online{};
  // Offers a tap (WGS-84) to the pin placement and planning-place modes, the
  // track overlays and the building areas; true when one took it.
  std::function<bool(common::GeoPoint)> offerTap{};
  // A tap near the map centre: selects or clears the map-centre location.
  std::function<void()> toggleMapCentreSelection{};
  // Clears the selected pin, the map selection and every home selection.
  std::function<void()> clearHomeSelections{};
  // A long press (WGS-84): the scene pin when near it, else that location.
  std::function<void(common::GeoPoint)> longPress{};
};
inline common::Port<HomeMapSurfacePort> homeMapSurfacePort{"map/surface/HomeMapSurface", common::PortNeed::optional};

}  // namespace orvane::map
