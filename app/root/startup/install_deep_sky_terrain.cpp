#include "root/startup/install_deep_sky_terrain.h"

#include "common/terrain/terrain_horizon_lookup.h"
#include "planning/deep_sky/ports.h"

namespace orvane::root {

void installDeepSkyTerrain() {
  planning::deepSkyTerrainPort.fill({
      .terrainHorizonProfile = [](bool /*firstOption: no variant of the profile is offered*/, double latitude,
                                  double longitude) { return common::lookUpTerrainHorizonProfile(latitude, longitude); },
  });
}

}  // namespace orvane::root
