/*
 * Places a capture run on a 0 to 1 scale, giving each frame an equal share whatever its length,
 * and turns that fraction into the arrow's position.
 */
#include "aerospace/station_transits/shoot_run_progress.h"

#include <algorithm>

namespace orvane::aerospace {

std::optional<double> shootProgressFraction(const StationPassShotPlan& plan, const StationPassShootRun* run,
                                            const base::DateTime& now) {
  const int n = static_cast<int>(plan.frames.size());
  if (run == nullptr || n == 0) return std::nullopt;
  switch (run->phase) {
    case ShootRunPhase::idle:
    case ShootRunPhase::done:
    case ShootRunPhase::failed:
    case ShootRunPhase::cameraGone:
      return std::nullopt;
    case ShootRunPhase::waiting:
      return 0.0;
    case ShootRunPhase::capturing:
    case ShootRunPhase::betweenFrames:
      break;
  }
  const int i = run->frameIndex;
  const PassShotFrame& step = plan.frames[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
  const auto span = static_cast<double>(step.end.difference(step.start).inMilliseconds());
  double fraction = static_cast<double>(i) / n;
  // A frame without length would divide by zero, so it counts as just begun.
  if (span > 0) {
    const double elapsed = std::clamp(static_cast<double>(now.difference(step.start).inMilliseconds()) / span, 0.0, 1.0);
    // Halfway through index 1 of 4 frames: (1 + 0.5) / 4 = 0.375.
    fraction = (i + elapsed) / n;
  }
  return std::clamp(fraction, 0.0, 1.0);
}

double shootProgressArrowLeft(double fraction, double width) {
  // Subtracting 11 centres the arrow: 0.5 of 200 px gives 89. The inner max keeps clamp's upper
  // bound from falling below 0 on narrow strips.
  return std::clamp(fraction * width - 11.0, 0.0, std::max(0.0, width - 22.0));
}

}  // namespace orvane::aerospace
