/*
 * Picks the launch to show by taking the first match in the list, without sorting, so the result
 * is the soonest one only if the list is in time order.
 */
#include "planning/ephemeris/sky_objects/core/upcoming_launch.h"

namespace orvane::planning::ephemeris {

std::optional<UpcomingLaunch> pickNextLaunch(const std::vector<UpcomingLaunch>& launches, std::int64_t nowMs,
                                             const std::optional<std::string>& locationFilter) {
  for (const UpcomingLaunch& launch : launches) {
    if (launch.timeMs <= nowMs) continue;
    if (locationFilter && launch.location != *locationFilter) continue;
    return launch;
  }
  return std::nullopt;
}

}  // namespace orvane::planning::ephemeris
