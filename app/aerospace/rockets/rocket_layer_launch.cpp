/*
 * Copies a launch into the short record the home map's rocket layer takes; without a liftoff time,
 * launchTimeMs keeps its default.
 */
#include "aerospace/rockets/rocket_layer_launch.h"

namespace orvane::aerospace {

map::RocketLayerLaunch rocketLayerLaunchOf(const RocketLaunch& launch) {
  map::RocketLayerLaunch out;
  out.id = launch.id;
  out.name = launch.name;
  if (launch.net) out.launchTimeMs = launch.net->millisecondsSinceEpoch();
  out.padLatitude = launch.padLatitude;
  out.padLongitude = launch.padLongitude;
  return out;
}

}  // namespace orvane::aerospace
