#include "home/menu/plan_calendar_marks.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "platform/core/log.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

// More plans than anyone keeps; the calendar marks the most recently changed.
constexpr std::int64_t kPlanLimit = 5000;

}  // namespace

std::map<int, std::vector<AstroCalendarPlanRow>> planCalendarDays(
    const std::vector<user_data::PlanSummary>& plans,
    const std::function<base::WallClock(const base::DateTime& instant)>& displayClock) {
  std::map<int, std::vector<AstroCalendarPlanRow>> days;
  for (const user_data::PlanSummary& plan : plans) {
    if (plan.item.parentSid && !plan.item.parentSid->empty()) continue;  // a shot of a plan
    const base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(plan.planTimeMs, true);
    const base::WallClock shown = displayClock(time);
    const int key = static_cast<int>(shown.year * 10000 + shown.month * 100 + shown.day);
    days[key].push_back({.planId = plan.item.sid, .title = plan.title, .time = time});
  }
  for (auto& [key, rows] : days) {
    std::stable_sort(rows.begin(), rows.end(), [](const AstroCalendarPlanRow& a, const AstroCalendarPlanRow& b) {
      return a.time.microsecondsSinceEpoch() < b.time.microsecondsSinceEpoch();
    });
  }
  return days;
}

QCoro::Task<> addPlanCalendarMarks(AstroCalendarRequest& request) {
  std::vector<user_data::PlanSummary> plans;
  try {
    user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
    plans = user_data::planSummaries(
        user_data::queryUserDataItems(*store, user_data::OrvaneUserDataKind::plan, kPlanLimit));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[calendar] the saved plans could not be read: ") + error.what());
    co_return;
  }
  request.planDays = planCalendarDays(plans, [](const base::DateTime& instant) {
    return platform::toSelectedTimeZone(instant).wallClock();
  });
  if (request.openPlan) co_return;
  auto times = std::make_shared<std::map<std::string, base::DateTime>>();
  for (const auto& [key, rows] : request.planDays) {
    for (const AstroCalendarPlanRow& row : rows) (*times)[row.planId] = row.time;
  }
  request.openPlan = [times](const std::string& planId) {
    if (const auto found = times->find(planId); found != times->end()) common::setPlanningTime(found->second);
  };
}

}  // namespace orvane::home
