/*
 * Puts the user's saved plans on the astronomy calendar and opens one when its row is chosen.
 * addPlanCalendarMarks reads the plans from the user data store, groups them by day through
 * planCalendarDays and fills in the row actions the request lacks. The default open action starts
 * openCalendarPlan, which loads the plan from the store afresh by its id. Store errors are logged
 * in both coroutines, so a failed read costs the marks but not the calendar.
 */
#include "home/menu/plan_calendar_marks.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "home/shot_calendar/ui/shot_calendar_export.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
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
  std::map<std::string, int> shots;
  // Shots are counted in a pass of their own because a shot may stand before or after its plan in
  // the list. A shot is an item with a non-empty parent id.
  for (const user_data::PlanSummary& plan : plans) {
    if (plan.item.parentSid && !plan.item.parentSid->empty()) ++shots[*plan.item.parentSid];
  }
  for (const user_data::PlanSummary& plan : plans) {
    if (plan.item.parentSid && !plan.item.parentSid->empty()) continue;  // a shot of a plan
    const base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(plan.planTimeMs, true);
    const base::WallClock shown = displayClock(time);
    // The day comes from the displayed clock, so a plan near midnight can fall on a different day
    // than in UTC. For 12 August 2024 the key is 20240000 + 800 + 12 = 20240812, which keeps the
    // map in date order.
    const int key = static_cast<int>(shown.year * 10000 + shown.month * 100 + shown.day);
    const auto count = shots.find(plan.item.sid);
    days[key].push_back({.planId = plan.item.sid,
                         .title = plan.title,
                         .time = time,
                         .count = count == shots.end() ? 0 : count->second});
  }
  for (auto& [key, rows] : days) {
    std::stable_sort(rows.begin(), rows.end(), [](const AstroCalendarPlanRow& a, const AstroCalendarPlanRow& b) {
      return a.time.microsecondsSinceEpoch() < b.time.microsecondsSinceEpoch();
    });
  }
  return days;
}

// The request is held by reference across suspensions, so it must outlive the task. On a failed
// read it is left exactly as it came, without the default actions too.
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
    // Device-local first: with the device's zone selected the display zone
    // reads the value as it is given, and plan times are UTC.
    return platform::toSelectedTimeZone(instant.toLocal()).wallClock();
  });
  // An action the caller has already set is kept; only empty ones get a default.
  if (!request.openPlan) {
    request.openPlan = [](const std::string& planId) { platform::runDetached(openCalendarPlan(planId)); };
  }
  if (!request.addPlanReminder) {
    request.addPlanReminder = [](const QWidget* context, const AstroCalendarPlanRow& plan) {
      platform::runDetached(
          addShotToCalendar(context, ShotCalendarTarget::local, plan.planId, plan.time, plan.title));
    };
  }
}

// The id is taken by value because the task runs detached and may outlast the string the row's
// handler was given.
QCoro::Task<> openCalendarPlan(std::string planId) {
  try {
    user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
    const std::optional<user_data::UserDataItem> item = user_data::loadPlanRow(*store, planId);
    if (!item) {
      platform::logLine("[calendar] the plan " + planId + " is no longer stored");
      co_return;
    }
    // Awaited inside the try block so that a failure while opening is logged below, and so that
    // `item` stays alive until the opening ends.
    co_await user_data::openSavedPlan(*store, *item, user_data::usualPlanningTimeSetter());
  } catch (const std::exception& error) {
    platform::logLine("[calendar] the plan " + planId + " could not be opened: " + error.what());
  }
}

}  // namespace orvane::home
