#pragma once

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"

namespace orvane::aerospace {

// What the pass shoot planner needs of the skyglow of the planning place: its
// light-pollution level (0 for a dark sky, 1 for a bright one) when the
// planning place's skyglow record is loaded. Empty, or none: the planner
// takes a dark sky.
struct PassShootSkyglowPort {
  std::function<std::optional<double>()> lightPollutionLevel{};
};
inline common::Port<PassShootSkyglowPort> passShootSkyglowPort{"aerospace/station_transits/PassShootSkyglow",
                                                               common::PortNeed::optional};

}  // namespace orvane::aerospace
