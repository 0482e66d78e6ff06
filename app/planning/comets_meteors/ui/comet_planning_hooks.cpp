/*
 * Takes a snapshot of the planning context's current time and place; later changes need a fresh
 * call, while setPlanningTime writes to the app's time.
 */
#include "planning/comets_meteors/ui/comet_planning_hooks.h"

#include "common/context/planning_context.h"

namespace orvane::planning {

CometPlanningHooks cometPlanningHooks() {
  common::PlanningContext& context = common::PlanningContext::instance();
  return {.reference = context.currentPlanningTime(),
          .place = context.place().value(),
          .setPlanningTime = [](const base::DateTime& time) { common::setPlanningTime(time, true); }};
}

}  // namespace orvane::planning
