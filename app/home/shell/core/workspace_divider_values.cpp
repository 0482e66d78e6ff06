/*
 * Formats the divider's map fraction as percent text, for its present value and for a step away
 * from it.
 */
#include "home/shell/core/workspace_divider_values.h"

#include <algorithm>
#include <cmath>

namespace orvane::home {

std::string dividerValueText(double fraction) { return std::to_string(std::lround(fraction * 100)) + "%"; }

std::string dividerSteppedValueText(double fraction, int direction) {
  // A direction of 0 counts as down.
  const double step = direction > 0 ? kDividerAnnouncedStep : -kDividerAnnouncedStep;
  return dividerValueText(std::clamp(fraction + step, 0.0, 1.0));
}

}  // namespace orvane::home
