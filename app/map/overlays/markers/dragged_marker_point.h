#pragma once

#include <optional>
#include <string>

#include "common/geo/web_mercator.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The marker being dragged on the home map and where it stands now, in the
// marker layer's coordinates (logical pixels relative to the map view).
struct DraggedMarkerPoint {
  std::string markerId;
  common::PlanePoint point{};
  friend bool operator==(const DraggedMarkerPoint&, const DraggedMarkerPoint&) = default;
};

// None while no marker is dragged. Overlays that follow a pin (camera fan,
// sky dome) read it. UI loop; lives for the process.
platform::ValueNotifier<std::optional<DraggedMarkerPoint>>& draggedMarkerScreenPoint();

}  // namespace orvane::map
