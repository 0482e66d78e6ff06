#pragma once

#include "aerospace/rockets/core/rocket_launch.h"
#include "map/overlays/rockets/core/rocket_transit_map.h"

namespace orvane::aerospace {

// The short launch record of the home map's rocket layer: id, name, liftoff
// time and pad position.
map::RocketLayerLaunch rocketLayerLaunchOf(const RocketLaunch& launch);

}  // namespace orvane::aerospace
