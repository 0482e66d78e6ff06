/*
 * Picks the page a released swipe lands on, by velocity when it is fast and by distance otherwise,
 * and places pages around the pager's position.
 */
#include "planning/ephemeris/core/pager_settle.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

int pagerSettlePage(int current, int pageCount, double dragFraction, double velocity) {
  if (pageCount <= 0) return 0;
  current = std::clamp(current, 0, pageCount - 1);
  if (!std::isfinite(dragFraction) || !std::isfinite(velocity)) return current;
  int step = 0;
  if (std::abs(velocity) > kPagerFlingVelocity) {
    // A fling against the travel (a flick back) stays on the page.
    if (velocity * dragFraction >= 0) step = velocity < 0 ? 1 : -1;
  } else if (std::abs(dragFraction) > 0.5) {
    step = dragFraction < 0 ? 1 : -1;
  }
  // On page 0 a drag of 0.6 asks for −1 and stays at 0.
  return std::clamp(current + step, 0, pageCount - 1);
}

double pagerPageOffset(int index, double position, double width) { return (index - position) * width; }

}  // namespace orvane::planning
