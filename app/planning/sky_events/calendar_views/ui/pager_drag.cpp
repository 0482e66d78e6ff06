/*
 * Picks the page a released pager rests on: from page 2.3, velocity 0.6 gives 3 and -0.6 gives 2.
 */
#include "planning/sky_events/calendar_views/ui/pager_drag.h"

#include <cmath>

namespace orvane::planning {

int pagerSettleTarget(double page, double velocityPagesPerSecond) {
  if (velocityPagesPerSecond > 0.5) return static_cast<int>(std::floor(page)) + 1;
  if (velocityPagesPerSecond < -0.5) return static_cast<int>(std::ceil(page)) - 1;
  return static_cast<int>(std::lround(page));
}

}  // namespace orvane::planning
