#pragma once

#include <cstdint>

namespace orvane::user_data {

// Where a plan's time stands against now.
enum class PlanTimeStatus { soon, upcoming, past };

// A plan time this close to now (either side) is soon.
inline constexpr std::int64_t kPlanSoonWindowMs = 86'400'000;

// Soon within one day of now (both ends included), else upcoming when later
// and past when earlier. Both in milliseconds since the epoch.
PlanTimeStatus planTimeStatus(std::int64_t planTimeMs, std::int64_t nowMs);

}  // namespace orvane::user_data
