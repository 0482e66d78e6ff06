/*
 * Turns the state of a shoot run into a fraction from 0 to 1 and places a progress arrow by it.
 */
#include "aerospace/station_transits/transit_shoot_progress.h"

#include <algorithm>

namespace orvane::aerospace {

std::optional<double> shootProgressFraction(const StationTransitShotPlan& plan, const StationTransitShootRun* run,
                                            const base::DateTime& now) {
  const int n = static_cast<int>(plan.steps.size());
  if (run == nullptr || n == 0) return std::nullopt;
  switch (run->phase) {
    case TransitShootPhase::idle:
    case TransitShootPhase::done:
    case TransitShootPhase::failed:
    case TransitShootPhase::cameraGone:
      return std::nullopt;
    case TransitShootPhase::waiting:
      return 0.0;
    case TransitShootPhase::capturing:
    case TransitShootPhase::betweenFrames:
      break;
  }
  const int i = run->shotIndex;
  // The clamp keeps an index outside the plan from reading past the steps.
  const StationTransitShotStep& step = plan.steps[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
  const auto span = static_cast<double>(step.end.difference(step.start).inMilliseconds());
  double fraction = static_cast<double>(i) / n;
  if (span > 0) {
    const double elapsed = std::clamp(static_cast<double>(now.difference(step.start).inMilliseconds()) / span, 0.0, 1.0);
    // Each step gets an equal share whatever its length: with 4 steps, index 1 and half its span
    // gone, (1 + 0.5) / 4 = 0.375. A step without length counts as i / n.
    fraction = (i + elapsed) / n;
  }
  return std::clamp(fraction, 0.0, 1.0);
}

double shootProgressArrowLeft(double fraction, double width) {
  // At fraction 0.5 and width 200 the left edge is 89. The max keeps the upper bound from falling
  // below 0 when the width is under 22.
  return std::clamp(fraction * width - 11.0, 0.0, std::max(0.0, width - 22.0));
}

}  // namespace orvane::aerospace
