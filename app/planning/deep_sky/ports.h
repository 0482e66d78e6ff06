#pragma once

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"

namespace orvane::planning {

// The terrain horizon around a place: 360 horizon altitudes (degrees, one per
// degree of azimuth from north through east) from the terrain elevation
// tiles. Optional: while it is empty the terrain counts as not available and
// the horizon is flat (all zeros).
struct DeepSkyTerrainPort {
  std::function<QCoro::Task<std::vector<double>>(bool firstOption, double latitude, double longitude)>
      terrainHorizonProfile{};
};
inline common::Port<DeepSkyTerrainPort> deepSkyTerrainPort{"planning/deep_sky/DeepSkyTerrainPort",
                                                           common::PortNeed::optional};

// Turns the shared camera (viewfinder and home map) to an azimuth and an
// altitude in degrees. Optional: while it is empty the deep-sky views offer
// no aim action.
struct DeepSkyCameraPort {
  std::function<void(double azimuth, double altitude)> aimCameraAt{};
};
inline common::Port<DeepSkyCameraPort> deepSkyCameraPort{"planning/deep_sky/DeepSkyCameraPort",
                                                         common::PortNeed::optional};

}  // namespace orvane::planning
