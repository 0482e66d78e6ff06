#include "planning/exposure/core/focus_stack_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The axis runs from x = 26 to x = width - 12.

}  // namespace

std::vector<StackFrame> planFocusStack(double fNumber, double cocMm, double farLimitMm, double focalMm, double nearMm) {
  std::vector<StackFrame> frames;
  // A NaN fails these tests too, so it gives the empty plan.
  if (!(nearMm > 0) || !(focalMm > 0) || !(fNumber > 0)) return frames;
  const double f = focalMm;
  // Hyperfocal distance and the thin-lens limits of depth of field.
  const double h = f * f / (fNumber * cocMm) + f;
  double g = nearMm;
  for (int index = 1;; ++index) {
    const double s = h - g - f > 0 ? g * (h - 2 * f) / (h - g - f) : h;
    const double nearLimit = s * (h - f) / (h + s - 2 * f);
    const double farLimit = h - s > 0 ? s * (h - f) / (h - s) : kInfinity;
    if (!(farLimit > nearLimit)) break;
    frames.push_back({.index = index, .focusDistance = s, .nearLimit = nearLimit, .farLimit = farLimit});
    if (std::isinf(farLimit) || farLimit >= farLimitMm || index >= kMaxStackFrames) break;
    g = farLimit;
  }
  return frames;
}

}  // namespace orvane::planning
