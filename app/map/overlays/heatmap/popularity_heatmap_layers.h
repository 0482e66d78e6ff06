#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::map {

// The two switches of the popularity heat map: popular landmarks and popular
// camera locations, both off at start. The layer is on while either is.
// The process's single instance; UI loop.
class PopularityHeatmapLayers {
 public:
  static PopularityHeatmapLayers& instance();

  platform::ValueNotifier<bool> landmarks{false};
  platform::ValueNotifier<bool> cameraLocations{false};

  bool anyOn() const { return landmarks.value() || cameraLocations.value(); }
};

}  // namespace orvane::map
