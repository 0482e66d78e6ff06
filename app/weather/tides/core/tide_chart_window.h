#pragma once

#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// The stretch of time a tide chart shows, both ends included.
struct TideChartWindow {
  base::DateTime start{};
  base::DateTime end{};
  friend bool operator==(const TideChartWindow&, const TideChartWindow&) = default;
};

// The local day's midnight of `time` (device zone).
base::DateTime localMidnightOf(const base::DateTime& time);

// From local midnight of `time`'s date to that instant plus `span`.
TideChartWindow shownWindow(const base::DateTime& time, base::Duration span);

// The window cut to the series' first and last point (an empty series leaves
// it as it is); a window whose end is then not after its start becomes one
// hour long.
TideChartWindow clampWindowToSeries(TideChartWindow window, const std::vector<TidePoint>& series);

// Whether the series holds at least 2 points and `time` lies within its first
// and last point.
bool seriesCoversTime(const std::vector<TidePoint>& series, const base::DateTime& time);

// start <= time <= end.
bool isInShownWindow(const TideChartWindow& window, const base::DateTime& time);

// The chart's left and right gutters, pixels: the plot spans x from 30 to
// width - 8.
inline constexpr double kTideChartLeftGutter = 30;
inline constexpr double kTideChartRightGutter = 8;

// The time under x on a chart `width` pixels wide: the fraction of the plot
// (clamped to 0..1) of the window, rounded to whole milliseconds; none when
// the plot has no width.
std::optional<base::DateTime> chartTouchTime(const TideChartWindow& window, double x, double width);

}  // namespace orvane::weather
