#pragma once

#include <functional>
#include <optional>

#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::planning {

// What the comet screens read of and give to the planning context. Without
// setPlanningTime there is no planning context: charts move their own cursor
// but not the app's time.
struct CometPlanningHooks {
  base::DateTime reference;               // the planning time, or now
  std::optional<common::GeoPoint> place;  // the planning place, if any
  std::function<void(const base::DateTime&)> setPlanningTime{};
};

// The hooks of the process's planning context.
CometPlanningHooks cometPlanningHooks();

}  // namespace orvane::planning
