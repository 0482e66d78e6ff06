#include "user_data/scene_history/scene_snapshot_step.h"

#include <utility>

#include "user_data/plans/plan_opening.h"

namespace orvane::user_data {

QCoro::Task<> applySceneSnapshot(SceneHistory& history, nlohmann::json snapshot) {
  if (!history.attached()) co_return;
  const std::int64_t generation = nextPlanGeneration();
  // Unlike an opened plan, a step taken back restores the orientation it held.
  co_await applyPlanJson(std::move(snapshot), generation, usualPlanningTimeSetter(), true);
}

}  // namespace orvane::user_data
