#include "user_data/plans/open_plan_by_sid.h"

#include <optional>

#include "platform/core/log.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/session_plan_saving.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

QCoro::Task<bool> openPlanBySid(std::string sid) {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  const std::optional<user_data::UserDataItem> item = user_data::loadPlanRow(*store, sid);
  if (!item) {
    platform::logLine("[plans] no stored plan " + sid + " to open");
    co_return false;
  }
  // The plan the shot belongs to is the one that becomes active.
  const std::string parent = user_data::planParentSid(*item);
  const std::string opened = parent.empty() ? sid : parent;
  const std::optional<user_data::ActivePlanReference>& active = user_data::activePlanNotifier().value();
  if (active && active->sid != opened) co_await saveSessionPlan();
  co_await user_data::openSavedPlan(*store, *item, user_data::usualPlanningTimeSetter());
  co_return true;
}

}  // namespace orvane::user_data
