#pragma once

#include <optional>
#include <string>

#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_transit_map.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The launch shown on the home map with its transit map.
struct SelectedRocketLaunch {
  RocketLaunch launch{};
  RocketTransitMap map{};
  bool operator==(const SelectedRocketLaunch&) const = default;
};

// The launch shown on the map with its transit map, or none. Set by the
// launch list, the launch view and the rocket transit layer; the map's
// map::rocketLaunchShown() follows it. UI thread.
platform::ValueNotifier<std::optional<SelectedRocketLaunch>>& selectedRocketLaunch();

// The trajectory source the ascent tracks are built from ("auto" at start).
platform::ValueNotifier<std::string>& rocketTrajectorySource();

}  // namespace orvane::aerospace
