#pragma once

#include <optional>
#include <vector>

#include "base/date_time.h"

namespace orvane::planning {

// Where the comet light-curve charts put time, and how taps and pinches move
// it. The plot area leaves 34 px on the left and 30 px on the right.
inline constexpr double kCometChartPlotLeft = 34;
inline constexpr double kCometChartPlotRight = 30;

struct CometChartRange {
  base::DateTime start;
  base::DateTime end;

  friend bool operator==(const CometChartRange&, const CometChartRange&) = default;
};

// The time under the finger at `x` on a chart box `boxWidth` wide: the range
// start plus the rounded share of the range's whole seconds, pinned to the
// range's ends; none when the box leaves no plot width.
std::optional<base::DateTime> cometChartTimeAt(const CometChartRange& range, double boxWidth, double x);

// clamp((x − 34) / plotWidth, 0, 1).
double cometChartPlotFraction(double x, double plotWidth);

// The visible range of a pinch: the span of the range at the pinch's start
// divided by `scale` (1 when not above 0), kept between 12 hours and the full
// range, with the instant that was under the focal point at `startFraction`
// now under it at `fraction`, and pinned inside the full range.
CometChartRange cometPinchRange(const CometChartRange& atStart, const CometChartRange& full, double scale,
                                double startFraction, double fraction);

// Visible ranges up to this long carry the comet and Moon altitude curves.
inline constexpr std::int64_t kCometAltitudeCurveMaxSeconds = 1'814'400;

// The 301 instants of the altitude curves across the range, none when the
// range is longer than 21 days.
std::optional<std::vector<base::DateTime>> cometAltitudeSampleTimes(const CometChartRange& visible);

}  // namespace orvane::planning
