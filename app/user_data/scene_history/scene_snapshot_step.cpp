#include "user_data/scene_history/scene_snapshot_step.h"

#include <utility>

#include "user_data/plans/plan_opening.h"

namespace orvane::user_data {

QCoro::Task<> applySceneSnapshot(SceneHistory& history, nlohmann::json snapshot) {
  if (!history.attached()) co_return;
  const std::int64_t generation = nextPlanGeneration();
  co_await applyPlanJson(std::move(snapshot), generation, usualPlanningTimeSetter());
}

}  // namespace orvane::user_data
