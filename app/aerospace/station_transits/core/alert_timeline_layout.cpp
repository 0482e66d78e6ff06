/*
 * Computes the geometry of the alert timeline without touching any widget. alertTimelineSpan turns
 * the leads into fractions of the strip, and the chip and pointer functions turn those into
 * pixels. A total of zero marks an empty strip, which each reader of the span tests before
 * dividing.
 */
#include "aerospace/station_transits/core/alert_timeline_layout.h"

#include <algorithm>
#include <cmath>

namespace orvane::aerospace {

AlertTimelineSpan alertTimelineSpan(std::int64_t readyLeadSeconds, std::int64_t warmupLeadSeconds,
                                    std::int64_t captureSeconds) {
  AlertTimelineSpan span;
  span.totalSeconds = readyLeadSeconds + captureSeconds;
  if (span.totalSeconds == 0) return span;
  const auto t = static_cast<double>(span.totalSeconds);
  span.captureFraction = static_cast<double>(readyLeadSeconds) / t;
  // A warm-up lead longer than the ready lead is pinned to the strip's start. Leads of 120 and 30
  // s with a 60 s capture give (120 - 30) / 180 = 0.5.
  span.warmupFraction =
      static_cast<double>(std::clamp<std::int64_t>(readyLeadSeconds - warmupLeadSeconds, 0, span.totalSeconds)) / t;
  return span;
}

std::array<double, 3> alertChipLefts(const AlertTimelineSpan& span, double width) {
  std::array<double, 3> centre{0, 0, 0};
  if (span.totalSeconds != 0) {
    centre[1] = span.captureFraction - 10.0 / static_cast<double>(span.totalSeconds);
    centre[2] = (span.captureFraction + 1) / 2;
  }
  const auto& w = kAlertChipWidths;
  std::array<double, 3> left{centre[0] * width, centre[1] * width - w[1] / 2, centre[2] * width - w[2] / 2};
  // Pushes right, pins the last chip, then pushes back left. With a 120 s lead, a 60 s capture and
  // width 200, the lefts 0, 85.2, 136.7 end as 0, 62, 140.
  for (int i = 1; i < 3; ++i) left[i] = std::max(left[i], left[i - 1] + w[i - 1] + 4);
  left[2] = std::min(left[2], width - w[2]);
  for (int i = 1; i >= 0; --i) left[i] = std::min(left[i], left[i + 1] - w[i] - 4);
  for (double& l : left) l = std::max(l, 0.0);
  return left;
}

std::optional<double> alertPointerFraction(const AlertTimelineSpan& span, std::int64_t readyLeadSeconds,
                                           double secondsToStart) {
  if (span.totalSeconds == 0) return std::nullopt;
  const double elapsed = std::round(static_cast<double>(readyLeadSeconds) - secondsToStart);
  return std::clamp(elapsed / static_cast<double>(span.totalSeconds), 0.0, 1.0);
}

double alertPointerLeft(double fraction, double width) {
  // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  return std::clamp(fraction * width - 14, 0.0, std::max(0.0, width - 28));
}

std::optional<TransitAlertMarker> openMarkerAfterTap(std::optional<TransitAlertMarker> open,
                                                     TransitAlertMarker tapped) {
  if (open == tapped || tapped == TransitAlertMarker::press) return std::nullopt;
  return tapped;
}

}  // namespace orvane::aerospace
