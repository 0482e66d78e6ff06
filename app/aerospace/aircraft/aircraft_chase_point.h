#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The place the user chases a transit from, and its name; none while no
// chase is set. The live aircraft layer rings it on the map.
platform::ValueNotifier<std::optional<common::GeoPoint>>& aircraftChasePoint();
platform::ValueNotifier<std::optional<std::string>>& aircraftChasePointName();

}  // namespace orvane::aerospace
