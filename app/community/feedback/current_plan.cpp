#include "community/feedback/current_plan.h"

#include "user_data/plans/plan_json.h"
#include "user_data/plans/working_session.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::community {

QCoro::Task<user_data::UserDataItem> snapshotCurrentPlan() {
  const std::optional<user_data::ActivePlan> active = user_data::readActivePlan();
  if (!active) co_return co_await user_data::saveSessionAutosave(user_data::newPlanRecord(kCurrentPlanSnapshotTitle));
  co_return co_await user_data::saveIntoActivePlan(user_data::newPlanRecord(active->title), active->sid);
}

QCoro::Task<std::optional<user_data::UserDataItem>> loadCurrentPlanRecord() {
  if (feedbackCurrentPlanPort.filled()) {
    if (const auto& snapshot = feedbackCurrentPlanPort.get().snapshotCurrentPlan) co_return co_await snapshot();
  }
  const std::optional<user_data::ActivePlan> active = user_data::readActivePlan();
  if (!active) co_return std::nullopt;
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  std::optional<user_data::UserDataItem> item =
      user_data::readStoredItem(*store, user_data::OrvaneUserDataKind::plan, active->sid);
  if (!item || item->deleted) co_return std::nullopt;
  co_return item;
}

}  // namespace orvane::community
