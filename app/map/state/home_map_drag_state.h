#pragma once

#include <optional>
#include <string>

#include "common/geo/web_mercator.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// What the user drags on the home map: a pin, with its screen point, or a
// marker on a web map. Part of HomeMapController; used on the UI loop.
class HomeMapDragState {
 public:
  // The pin being dragged ("home_map_pin_camera" or "home_map_pin_scene")
  // and its global screen point; none while no pin is dragged.
  struct PinDrag {
    std::string pinId;
    common::PlanePoint screenPoint{};
    friend bool operator==(const PinDrag&, const PinDrag&) = default;
  };
  platform::ValueNotifier<std::optional<PinDrag>>& pinDrag() { return pinDrag_; }

  // True while the user drags a marker on a web map.
  platform::ValueNotifier<bool>& markerDragging() { return markerDragging_; }

  // Ends the pin drag (tests of the process-wide instance).
  void resetForTesting() { pinDrag_.setValue(std::nullopt); }

 private:
  platform::ValueNotifier<std::optional<PinDrag>> pinDrag_{std::nullopt};
  platform::ValueNotifier<bool> markerDragging_{false};
};

// What the user drags on the home map, one for the process (HomeMapController's).
HomeMapDragState& homeMapDrag();

}  // namespace orvane::map
