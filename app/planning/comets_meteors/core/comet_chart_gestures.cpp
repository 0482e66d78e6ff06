/*
 * Converts between positions on a comet chart and instants, and works out the range a pinch leaves
 * visible. Positions become fractions of the plot width, and fractions become whole-second offsets
 * from a range's start. The functions keep no state: a pinch is computed from the range at its
 * start, so rounding does not build up from step to step.
 */
#include "planning/comets_meteors/core/comet_chart_gestures.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

namespace {

std::int64_t wholeSeconds(const CometChartRange& range) { return range.end.difference(range.start).inSeconds(); }

base::Duration roundedSeconds(double seconds) { return base::Duration::seconds(std::llround(seconds)); }

}  // namespace

std::optional<base::DateTime> cometChartTimeAt(const CometChartRange& range, double boxWidth, double x) {
  const double plotWidth = boxWidth - kCometChartPlotLeft - kCometChartPlotRight;
  if (plotWidth <= 0) return std::nullopt;
  // Touches in the side margins count as the nearest end of the range.
  const double fraction = std::clamp((x - kCometChartPlotLeft) / plotWidth, 0.0, 1.0);
  return range.start + roundedSeconds(static_cast<double>(wholeSeconds(range)) * fraction);
}

double cometChartPlotFraction(double x, double plotWidth) {
  return std::clamp((x - kCometChartPlotLeft) / plotWidth, 0.0, 1.0);
}

CometChartRange cometPinchRange(const CometChartRange& atStart, const CometChartRange& full, double scale,
                                double startFraction, double fraction) {
  const double startSpan = static_cast<double>(wholeSeconds(atStart));
  const double s = scale > 0 ? scale : 1.0;
  // The 12-hour minimum is applied last, so it wins even when the full range is shorter than that.
  const std::int64_t span =
      std::max<std::int64_t>(std::min<std::int64_t>(std::llround(startSpan / s), wholeSeconds(full)), 43'200);
  // For a 10-day range, scale 2 gives a 5-day span. A start fraction of 0.5 anchors day 5, and a
  // fraction of 0.25 then puts the start at day 3.75.
  const base::DateTime anchor = atStart.start + roundedSeconds(startSpan * startFraction);
  CometChartRange next;
  next.start = anchor - roundedSeconds(static_cast<double>(span) * fraction);
  next.end = next.start + base::Duration::seconds(span);
  if (next.start < full.start) {
    next.start = full.start;
    next.end = full.start + base::Duration::seconds(span);
  }
  if (next.end > full.end) {
    next.end = full.end;
    next.start = full.end - base::Duration::seconds(span);
    // Reached when the span exceeds the full range; the result is then exactly the full range.
    if (next.start < full.start) next.start = full.start;
  }
  return next;
}

std::optional<std::vector<base::DateTime>> cometAltitudeSampleTimes(const CometChartRange& visible) {
  const std::int64_t length = wholeSeconds(visible);
  if (length > kCometAltitudeCurveMaxSeconds) return std::nullopt;
  std::vector<base::DateTime> times;
  times.reserve(301);
  // Both ends are included, so 300 steps need 301 samples; 21 days gives one every 6048 seconds.
  for (int j = 0; j <= 300; ++j) {
    times.push_back(visible.start + roundedSeconds(static_cast<double>(length) * j / 300.0));
  }
  return times;
}

}  // namespace orvane::planning
