#include "user_data/plans/open_plan_by_sid.h"

#include <optional>

#include "platform/core/log.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/working_session.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

QCoro::Task<bool> openPlanBySid(std::string sid) {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  const std::optional<user_data::UserDataItem> item = user_data::loadPlanRow(*store, sid);
  if (!item) {
    platform::logLine("[plans] no stored plan " + sid + " to open");
    co_return false;
  }
  // Opening a shot of the active plan goes on in the same session; anything
  // else first saves the session where it belongs.
  const std::optional<std::string> parent = shotParentSid(*item);
  const std::optional<ActivePlan> active = readActivePlan();
  if (!(active && parent && active->sid == *parent)) co_await saveWorkingSession();
  co_await user_data::openSavedPlan(*store, *item, user_data::usualPlanningTimeSetter());
  co_return true;
}

}  // namespace orvane::user_data
