#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::map {

// The ground elevation lookup of the saved plans (metres above sea level, none
// when nothing answers). Left empty, no ground is looked up and plans record
// the scene's values as set.
struct SceneGroundLookupPort {
  std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point)> sceneGroundLookup{};
};
inline common::Port<SceneGroundLookupPort> sceneGroundLookupPort{"map/overlays/helpers/SceneGroundLookupPort",
                                                                  common::PortNeed::optional};

}  // namespace orvane::map
