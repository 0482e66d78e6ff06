/*
 * Turns raw drag, fling, tap and pinch measurements into strip movements and slider-mode changes.
 * Each function is stateless, so the caller keeps the running offset, the last fling time and the
 * mode index, and passes them in.
 */
#include "home/date_time/strip/core/strip_gestures.h"

#include <algorithm>
#include <cmath>

namespace orvane::home {

StripDragAxis decideDragAxis(double dx, double dy) {
  if (std::hypot(dx, dy) < kStripDragSlop) return StripDragAxis::undecided;
  return std::abs(dx) >= std::abs(dy) ? StripDragAxis::horizontal : StripDragAxis::vertical;
}

CoarseOffsetStep accumulateCoarseOffset(double offset, double dx, double cellWidth) {
  CoarseOffsetStep step;
  step.offset = offset + (cellWidth > 0 ? -dx / cellWidth : 0);
  // Whole cells move from the offset into units, leaving their sum unchanged: 0.4 with dx = -40
  // over 50 px cells makes 1.2, which becomes offset 0.2 and one unit.
  while (step.offset >= 0.5) {
    step.offset -= 1;
    ++step.units;
  }
  while (step.offset <= -0.5) {
    step.offset += 1;
    --step.units;
  }
  return step;
}

std::int64_t scrubDeltaMs(double dx, double width, std::int64_t windowMs) {
  const double w = std::max(width, 1.0);
  // A 50 px drag right on a 400 px block with a 12-hour window gives -5,400,000 ms, an hour and a
  // half earlier.
  return static_cast<std::int64_t>(std::llround(-dx / w * static_cast<double>(windowMs)));
}

double flingMovement(double velocity, double t, double lastT) {
  const double d = (1 - t) * (1 - t);
  return velocity * d * (t - lastT) * 0.9;
}

std::optional<int> tapModeDelta(double x, double width) {
  // A strip 88 px wide or less has no tap area left.
  if (x <= 44 || x >= width - 44) return std::nullopt;
  return x >= width / 2 ? -1 : 1;
}

std::optional<int> pinchModeDelta(double scale) {
  if (scale >= 1.18) return -1;
  if (scale <= 0.847457627) return 1;
  return std::nullopt;
}

int shiftedModeIndex(int index, int delta) { return std::clamp(index + delta, 0, 5); }

double modeTransitionStartScale(int fromIndex, int toIndex) { return toIndex < fromIndex ? 0.82 : 1.18; }

double modeTransitionScale(double startScale, double t) { return startScale + (1 - startScale) * t; }

double modeTransitionOpacity(double t) { return std::clamp(0.3 + 0.7 * t, 0.0, 1.0); }

}  // namespace orvane::home
