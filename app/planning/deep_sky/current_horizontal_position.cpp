#include "planning/deep_sky/current_horizontal_position.h"

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"

namespace orvane::planning {

std::optional<TargetHorizontal> currentHorizontalPosition(const common::DeepSkyObject& object) {
  if (!common::isHomeScreenStateCreated()) return std::nullopt;
  const std::int64_t timeMs = common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
  return targetHorizontalAt(timeMs, object.raDeg, object.decDeg, common::currentLatitude(), common::currentLongitude());
}

}  // namespace orvane::planning
