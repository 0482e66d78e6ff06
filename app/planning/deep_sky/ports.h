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

// Turns the home map's camera to a direction of the sky (azimuth and
// altitude in degrees). Optional: while it is empty the views offer no aim
// action.
struct DeepSkyAimCameraPort {
  std::function<void(double azimuth, double altitude)> aimCameraAt{};
};
inline common::Port<DeepSkyAimCameraPort> deepSkyAimCameraPort{"planning/deep_sky/DeepSkyAimCameraPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::planning
