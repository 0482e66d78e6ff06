#include <gtest/gtest.h>

#include <cstdlib>

#include "common/context/planning_context.h"
#include "home/date_time/date_time_panel_settings.h"

namespace orvane::home {
namespace {

// Each test runs in a process of its own, so the start-up mark begins unset.
TEST(ReferenceTimeOrNow, IsTheDeviceClockUntilStartUpThenThePlanningTime) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const base::DateTime pinned = base::DateTime::local(2031, 3, 14, 21, 30);
  context.applyPlanningTime(pinned);
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  EXPECT_LT(std::llabs(referenceTimeOrNow().millisecondsSinceEpoch() - now), 5'000) << "before start-up: now";
  markHomeNotifiersReady();
  EXPECT_EQ(referenceTimeOrNow().millisecondsSinceEpoch(), pinned.millisecondsSinceEpoch());
  context.clearPlanningTime();
  EXPECT_LT(std::llabs(referenceTimeOrNow().millisecondsSinceEpoch() - now), 5'000) << "following now again";
}

}  // namespace
}  // namespace orvane::home
