/*
 * Row actions for a plan: deletion goes through the sync service, the child count is read straight
 * from the store, and the reminder is handed to an editor reached through a port.
 */
#include "user_data/plans/plan_row_actions.h"

#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "user_data/plans/ports.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

QCoro::Task<> deletePlansBySid(UserDataSyncService& service, std::string sid) {
  auto deleting = service.deleteUserDataItems(OrvaneUserDataKind::plan, std::vector<std::string>{std::move(sid)});
  co_await std::move(deleting);
}

std::int64_t planGroupCount(UserDataStore& store, std::string_view sid) { return countLiveChildPlans(store, sid); }

QCoro::Task<> remindPlan(QWidget* context, PlanSummary plan) {
  // Either the port or its function can be unset, and the port is only read once filled() has
  // answered true.
  if (!planReminderEditorPort.filled() || !planReminderEditorPort.get().editPlaceReminder) {
    platform::logLine("[plans] reminder editor not available");
    co_return;
  }
  std::optional<common::GeoPoint> point;
  // With a latitude but no longitude stored, `point` stays empty rather than half filled.
  if (plan.item.lat && plan.item.lng) point = common::GeoPoint{*plan.item.lat, *plan.item.lng};
  auto editing = planReminderEditorPort.get().editPlaceReminder(
      context, point, plan.item.sid, base::DateTime::fromMillisecondsSinceEpoch(plan.planTimeMs), plan.title);
  co_await std::move(editing);
}

}  // namespace orvane::user_data
