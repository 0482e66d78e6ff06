/*
 * Classifies a plan time by its signed distance from now; the strict comparisons leave exactly one
 * day as soon.
 */
#include "user_data/lists/core/plan_time_status.h"

namespace orvane::user_data {

PlanTimeStatus planTimeStatus(std::int64_t planTimeMs, std::int64_t nowMs) {
  const std::int64_t ahead = planTimeMs - nowMs;
  if (ahead > kPlanSoonWindowMs) return PlanTimeStatus::upcoming;
  if (ahead < -kPlanSoonWindowMs) return PlanTimeStatus::past;
  return PlanTimeStatus::soon;
}

}  // namespace orvane::user_data
