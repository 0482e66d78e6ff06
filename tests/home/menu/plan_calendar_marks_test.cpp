/*
 * Checks how saved plans become marks on a calendar, first through the grouping function alone
 * with a hand-made zone, then along the whole path from stored records to a filled request. On
 * that path storePlan() writes JSON records, addPlanCalendarMarks() reads them back into an
 * AstroCalendarRequest, and openCalendarPlan() takes one of them into the shared planning context.
 * The display zone, the plan store, the active plan and the planning time outlive a single test,
 * so the long test closes its plan and resets zone and time before it ends.
 */
#include "home/menu/plan_calendar_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/working_session.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

// A summary with a parent stands for a shot inside that plan, which the grouping leaves out;
// without one it is a plan that marks its day.
user_data::PlanSummary plan(std::string sid, std::string title, const base::DateTime& time,
                            std::optional<std::string> parent = std::nullopt) {
  user_data::PlanSummary summary;
  summary.item.sid = std::move(sid);
  summary.item.parentSid = std::move(parent);
  summary.title = std::move(title);
  summary.planTimeMs = time.millisecondsSinceEpoch();
  return summary;
}

// A display zone two hours ahead of UTC.
base::WallClock twoHoursAhead(const base::DateTime& instant) {
  // The offset is added to the instant itself, so 23:00 UTC reads as 01:00 on the next day. Two
  // hours are 7,200,000,000 microseconds, more than a 32-bit int holds.
  return base::WallClock::of(base::DateTime::fromMicrosecondsSinceEpoch(
      instant.microsecondsSinceEpoch() + 2 * 3'600'000'000LL, true));
}

TEST(PlanCalendarDays, PlansAreGroupedByTheirDisplayDayEarliestFirst) {
  // The plans are out of time order, so the expected order has to come from sorting. The two at
  // 19:00 come out in input order. "empty" falls at 23:59 on the 11th, the last minute before the
  // day changes.
  const std::vector<user_data::PlanSummary> plans = {
      plan("late", "Evening", base::DateTime::utc(2025, 8, 12, 19)),
      plan("shot", "A shot", base::DateTime::utc(2025, 8, 12, 10), "late"),
      plan("early", "Morning", base::DateTime::utc(2025, 8, 12, 4)),
      // 23:00 UTC is already the next day two hours ahead.
      plan("night", "Night", base::DateTime::utc(2025, 8, 12, 23)),
      plan("tie", "Same time", base::DateTime::utc(2025, 8, 12, 19)),
      plan("empty", "Empty day", base::DateTime::utc(2025, 8, 11, 21, 59)),
  };
  // A day's key is its date written as one number: 12 August 2025 is 20250812.
  const std::map<int, std::vector<AstroCalendarPlanRow>> days = planCalendarDays(plans, twoHoursAhead);
  struct Expected {
    int key;
    std::vector<std::string> ids;
  };
  const Expected expected[] = {
      {20250811, {"empty"}},
      {20250812, {"early", "late", "tie"}},
      {20250813, {"night"}},
  };
  // The loop below looks up the expected keys only; the size check is what catches a day too many.
  ASSERT_EQ(days.size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.key);
    const auto found = days.find(e.key);
    ASSERT_NE(found, days.end());
    std::vector<std::string> ids;
    for (const AstroCalendarPlanRow& row : found->second) ids.push_back(row.planId);
    EXPECT_EQ(ids, e.ids);
  }
  const AstroCalendarPlanRow& night = days.at(20250813).front();
  EXPECT_EQ(night.title, "Night");
  EXPECT_EQ(night.time, base::DateTime::utc(2025, 8, 12, 23)) << "the row keeps the plan's instant";
}

TEST(PlanCalendarDays, NoPlansMarkNoDays) {
  EXPECT_TRUE(planCalendarDays({}, twoHoursAhead).empty());
  // A lone shot must leave the map empty, not add a key with an empty list.
  EXPECT_TRUE(planCalendarDays({plan("s", "Shot", base::DateTime::utc(2025, 1, 1), "p")}, twoHoursAhead).empty());
}

// Stores a record whose time sits under ephemeris.currentTime in epoch milliseconds. The parentSid
// key is written for shots only. The save is run to its end, so a read that follows finds the
// record.
void storePlan(const std::string& sid, const std::string& title, const base::DateTime& time,
               std::optional<std::string> parent = std::nullopt) {
  nlohmann::json document = {{"title", title}, {"ephemeris", {{"currentTime", time.millisecondsSinceEpoch()}}}};
  if (parent) document["parentSid"] = *parent;
  orvane::testing::runTask(user_data::userDataSyncService().savePlanRecord(document.dump(), sid));
}

TEST(PlanCalendarMarks, TheSavedPlansMarkTheirDaysAndOpenAtTheirTimes) {
  // Tokyo is nine hours ahead of UTC, so 16:00 and 20:00 UTC on the 12th are 01:00 and 05:00 on
  // the 13th.
  platform::SelectedTimeZone::instance().applyDisplayZone("Asia/Tokyo",
                                                          platform::EphemerisTimezoneStatus::mapperConfirmed);
  storePlan("cal-perseids", "Perseids", base::DateTime::utc(2025, 8, 12, 16));  // 01:00 on the 13th in Tokyo
  storePlan("cal-sunrise", "Sunrise", base::DateTime::utc(2025, 8, 12, 20));
  // The shot is dated 1 August, so a shot marked by mistake would show up under its own key,
  // 20250801. It may only raise the count of its parent.
  storePlan("cal-shot", "Wide shot", base::DateTime::utc(2025, 8, 1, 12), "cal-perseids");
  storePlan("cal-gone", "Gone", base::DateTime::utc(2025, 8, 2, 12));
  orvane::testing::runTask(user_data::userDataSyncService().deletePlanRecord("cal-gone"));

  AstroCalendarRequest request;
  orvane::testing::runTask(addPlanCalendarMarks(request));
  // Other tests of this process may have saved plans of their own.
  std::map<int, std::vector<std::string>> ours;
  for (const auto& [key, rows] : request.planDays) {
    for (const AstroCalendarPlanRow& row : rows) {
      if (row.planId.starts_with("cal-")) ours[key].push_back(row.planId);
    }
  }
  const std::map<int, std::vector<std::string>> expected = {{20250813, {"cal-perseids", "cal-sunrise"}}};
  EXPECT_EQ(ours, expected) << "by the day of the display zone; the deleted plan and the shot are left out";

  for (const AstroCalendarPlanRow& row : request.planDays.at(20250813)) {
    EXPECT_EQ(row.count, row.planId == "cal-perseids" ? 1 : 0) << row.planId << ": its shots";
  }

  // A row opens its plan into the working session, which takes the plan's time;
  // the plan becomes active as start-up wires it.
  orvane::testing::ScopedPortFill<user_data::PlanOpeningPort> opening{
      user_data::planOpeningPort, [](user_data::PlanOpeningPort& p) { p.setActivePlan = &user_data::setActivePlan; }};
  ASSERT_TRUE(request.openPlan);
  EXPECT_TRUE(request.addPlanReminder);
  orvane::testing::runTask(openCalendarPlan("cal-sunrise"));
  common::PlanningContext& planning = common::PlanningContext::instance();
  // Both sides are compared in UTC, so the Tokyo display zone has no say in the result.
  EXPECT_EQ(planning.currentPlanningTime().toUtc(), base::DateTime::utc(2025, 8, 12, 20));
  EXPECT_EQ(user_data::readActivePlan().value_or(user_data::ActivePlan{}).sid, "cal-sunrise");
  orvane::testing::runTask(openCalendarPlan("no-such-plan"));
  EXPECT_EQ(planning.currentPlanningTime().toUtc(), base::DateTime::utc(2025, 8, 12, 20)) << "an unknown plan changes nothing";
  orvane::testing::runTask(user_data::closeActivePlan());

  // With the device's zone as the display zone the days are the device's.
  {
    // The device zone is changed before the display zone is reset, because the reset takes up the
    // device's zone. Zurich is two hours ahead of UTC in September.
    orvane::testing::ScopedTimeZone zurich("Europe/Zurich");
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    storePlan("cal-late", "Late", base::DateTime::utc(2025, 9, 3, 23, 30));  // 01:30 on the 4th in Zurich
    AstroCalendarRequest device;
    orvane::testing::runTask(addPlanCalendarMarks(device));
    ASSERT_TRUE(device.planDays.contains(20250904));
    EXPECT_EQ(device.planDays.at(20250904).front().planId, "cal-late");
    // The 3rd is the plan's UTC date, and would be marked if the grouping ignored the zone.
    EXPECT_FALSE(device.planDays.contains(20250903));
    orvane::testing::runTask(user_data::userDataSyncService().deletePlanRecord("cal-late"));
  }

  // A request with its own plan action keeps it.
  AstroCalendarRequest own;
  int opened = 0;
  own.openPlan = [&opened](const std::string&) { ++opened; };
  orvane::testing::runTask(addPlanCalendarMarks(own));
  own.openPlan("cal-sunrise");
  EXPECT_EQ(opened, 1);

  // The zone is reset a second time because the earlier reset took place while the device zone was
  // Zurich, and that scope has ended.
  common::setPlanningTime(std::nullopt, false);
  platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
}

}  // namespace
}  // namespace orvane::home
