#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::map {

// The ground elevation lookups of the saved plans (metres above sea level,
// none when nothing answers): the terrain grid around the point, asked first
// within a time limit, and the configured elevation providers in order, asked
// when the grid gives nothing. Left empty, that lookup is passed over; with
// both empty no ground is looked up and plans record the scene's values as set.
struct SceneGroundLookupPort {
  std::function<QCoro::Task<std::optional<double>>(double latitude, double longitude)> groundElevationLookup{};
  std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point)> sceneGroundLookup{};
};
inline common::Port<SceneGroundLookupPort> sceneGroundLookupPort{"map/overlays/helpers/SceneGroundLookupPort",
                                                                  common::PortNeed::optional};

}  // namespace orvane::map
