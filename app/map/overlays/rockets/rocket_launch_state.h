#pragma once

#include <optional>
#include <string>

#include "map/overlays/rockets/core/rocket_transit_map.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The launch shown on the map with its transit map, or none. Set by the
// launch list, the launch view and the rocket transit layer. UI thread.
platform::ValueNotifier<std::optional<SelectedRocketLaunch>>& selectedRocketLaunch();

// The trajectory source the ascent tracks are built from ("auto" at start).
platform::ValueNotifier<std::string>& rocketTrajectorySource();

// True while the rocket-launch view is open.
platform::ValueNotifier<bool>& rocketLaunchViewOpen();

}  // namespace orvane::map
