#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The place the user chases a transit from, and its name; none while no
// chase is set. The live aircraft layer rings it on the map and the chase
// view follows it. Created on first use.
platform::ValueNotifier<std::optional<common::GeoPoint>>& aircraftChasePoint();
platform::ValueNotifier<std::optional<std::string>>& aircraftChasePointName();

// Sets the name (none with no point), then the point; none clears both.
void setChasePoint(std::optional<common::GeoPoint> point, std::optional<std::string> name = std::nullopt);

// While the chase point is being picked, a map tap sets it and is used up
// (true); otherwise the tap is left to others (false).
bool takeChasePointFromTap(const common::GeoPoint& point, std::optional<std::string> name = std::nullopt);

}  // namespace orvane::aerospace
