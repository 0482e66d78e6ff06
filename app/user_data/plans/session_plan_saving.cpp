/*
 * Chooses between two calls of the plan records port by whether a plan is active: save into that
 * plan, or create a new one. Either call may be unset, so it is tested before use.
 */
#include "user_data/plans/session_plan_saving.h"

#include "platform/core/log.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/ports.h"

namespace orvane::user_data {

inline constexpr const char* kLastSessionTitle = "Last session";

QCoro::Task<> saveSessionPlan() {
  const PlanRecordsPort& records = planRecordsPort.get();
  if (activePlanNotifier().value()) {
    // A missing call ends the coroutine normally, so the caller gets a log line and no exception.
    if (!records.saveCurrentViewToPlan) {
      platform::logLine("[plans] saving the session into the active plan is not available");
      co_return;
    }
    QCoro::Task<> saving = records.saveCurrentViewToPlan();
    co_await saving;
    co_return;
  }
  if (!records.createActivePlan) {
    platform::logLine("[plans] saving the session as a new plan is not available");
    co_return;
  }
  QCoro::Task<> creating = records.createActivePlan(kLastSessionTitle);
  co_await creating;
}

}  // namespace orvane::user_data
