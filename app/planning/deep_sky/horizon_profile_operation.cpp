/*
 * Looks up a place's terrain horizon through the terrain port, behind a function that can be
 * replaced.
 */
#include "planning/deep_sky/horizon_profile_operation.h"

#include "planning/deep_sky/ports.h"

namespace orvane::planning {

QCoro::Task<std::vector<double>> horizonProfileFor(double latitude, double longitude) {
  const auto& terrain = deepSkyTerrainPort.get();
  if (!terrain.terrainHorizonProfile) co_return std::vector<double>(360, 0.0);
  co_return co_await terrain.terrainHorizonProfile(false, latitude, longitude);
}

HorizonProfileOperation& horizonProfileOperation() {
  // Returned by reference, so assigning to the result changes every later lookup made through it.
  static HorizonProfileOperation operation = horizonProfileFor;
  return operation;
}

}  // namespace orvane::planning
