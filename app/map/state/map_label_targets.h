#pragma once

#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// A label shown on the home map that a tap near it may mean.
struct MapLabelTarget {
  std::string id;
  std::string title;
  common::GeoPoint position{};
  friend bool operator==(const MapLabelTarget&, const MapLabelTarget&) = default;
};

// The labels of the plan-shot pins ("plan_shot:" + sid), one per pin shown;
// empty at start. Made on first use; lives for the process. UI thread.
platform::ValueNotifier<std::vector<MapLabelTarget>>& planShotLabelTargets();

}  // namespace orvane::map
