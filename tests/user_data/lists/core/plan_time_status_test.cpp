/*
 * Classifies a plan's time against a fixed now, with offsets on each end of the soon window and
 * one millisecond beyond it.
 */
#include "user_data/lists/core/plan_time_status.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(PlanTimeStatusTest, SoonIsWithinOneDayOfNowOnEitherSide) {
  constexpr std::int64_t now = 1'800'000'000'000;
  struct Case {
    std::int64_t offsetMs;
    PlanTimeStatus status;
  };
  // Both ends are inclusive: exactly minus the window is still soon, one millisecond earlier is
  // past.
  for (const Case& c : {Case{0, PlanTimeStatus::soon}, Case{kPlanSoonWindowMs, PlanTimeStatus::soon},
                        Case{kPlanSoonWindowMs + 1, PlanTimeStatus::upcoming},
                        Case{-kPlanSoonWindowMs, PlanTimeStatus::soon},
                        Case{-kPlanSoonWindowMs - 1, PlanTimeStatus::past},
                        Case{30 * kPlanSoonWindowMs, PlanTimeStatus::upcoming},
                        Case{-30 * kPlanSoonWindowMs, PlanTimeStatus::past}}) {
    EXPECT_EQ(planTimeStatus(now + c.offsetMs, now), c.status) << c.offsetMs;
  }
}

}  // namespace
}  // namespace orvane::user_data
