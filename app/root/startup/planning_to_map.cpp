#include "root/startup/planning_to_map.h"

#include <QPointer>
#include <QWidget>

#include "map/selection/ui/plans/ports.h"
#include "planning/map_overlays/plan_shot_map_layer.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

// The plan-shot sheet's Overwrite: the current pins, time and framing become
// the stored shot's new state, as saving into an existing shot does.
QCoro::Task<> overwritePlanShot(const QWidget* context, std::string sid) {
  const QPointer<const QWidget> view(context);
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  const std::optional<user_data::UserDataItem> row = user_data::loadPlanRow(*store, sid);
  if (!row) {
    platform::logLine("[plans] overwrite: plan shot " + sid + " is no longer stored");
    co_return;
  }
  if (!view) co_return;
  co_await saveShotIntoPlan(view, *row, user_data::defaultPlanDescription());
}

}  // namespace

void connectPlanningToMap() {
  map::planShotOverwritePort.fill(
      {.overwritePlanWithCurrentState = &overwritePlanShot,
       .selectPlanShot = [](const std::string& sid) { platform::runDetached(planning::selectPlanShotBySid(sid)); }});
}

}  // namespace orvane::root
