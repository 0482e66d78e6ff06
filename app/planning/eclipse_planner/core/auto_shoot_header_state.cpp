/*
 * Turns the firing flag and the time to the next slot into the head line's state.
 */
#include "planning/eclipse_planner/core/auto_shoot_header_state.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

AutoShootHeaderState autoShootHeaderState(bool firing, std::optional<double> secondsToNext) {
  using Kind = AutoShootHeaderState::Kind;
  if (firing) return {Kind::capturing, 0};
  if (secondsToNext && *secondsToNext >= -0.5 && *secondsToNext <= 10.5) {
    // 3.2 s shows 4; 10.3 s rounds up to 11 and is held at 10.
    return {Kind::starting, std::clamp(static_cast<int>(std::ceil(*secondsToNext)), 0, 10)};
  }
  return {Kind::waiting, 0};
}

}  // namespace orvane::planning
