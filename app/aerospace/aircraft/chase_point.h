#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The place the user chases aircraft transits from, and its name; none until
// one is picked. The aircraft layer draws it. Created on first use.
platform::ValueNotifier<std::optional<common::GeoPoint>>& chasePoint();
platform::ValueNotifier<std::optional<std::string>>& chasePointName();

// Sets the name (none with no point), then the point; none clears both.
void setChasePoint(std::optional<common::GeoPoint> point, std::optional<std::string> name = std::nullopt);

// While the chase point is being picked, a map tap sets it and is used up
// (true); otherwise the tap is left to others (false).
bool takeChasePointFromTap(const common::GeoPoint& point, std::optional<std::string> name = std::nullopt);

}  // namespace orvane::aerospace
