#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "planning/skyglow/core/skyglow_dome.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The skyglow data of a place once loaded: its overall level (0..1 of the
// darkest to the brightest class).
struct SkyglowData {
  double overallLevel = 0;
};

// The state of the skyglow layer that its views draw from: the artificial sky
// brightness of the planning place (millicandela per square metre; none while
// unknown, −1 while a lookup runs), a revision counter that makes the views
// redraw, the loaded skyglow data, and the current dome: the one of the
// place last asked for (none while it loads), its place key, and the key of
// the place now loading. One instance for the process. Used on the UI thread.
struct SkyglowLayerState {
  platform::ValueNotifier<std::optional<double>> brightness;
  platform::ValueNotifier<std::int64_t> revision{0};
  std::optional<SkyglowData> data;
  std::optional<SkyglowDome> currentDome;
  std::optional<std::string> currentKey;
  std::optional<std::string> pendingKey;

  static SkyglowLayerState& instance() {
    static auto* state = new SkyglowLayerState();
    return *state;
  }
};

}  // namespace orvane::planning
