/*
 * Sets the stretch of time a chart shows and relates times and pixels to it. shownWindow starts at
 * local midnight, clampWindowToSeries narrows a window to the data, and chartTouchTime turns a
 * pixel column back into a time. Both tests for a time count the ends as inside.
 */
#include "weather/tides/core/tide_chart_window.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {

base::DateTime localMidnightOf(const base::DateTime& time) {
  const base::DateTime local = time.toLocal();
  // Built from the local date rather than by taking off hours, so it also holds on days when the
  // clock changes.
  return base::DateTime::local(local.year(), local.month(), local.day());
}

TideChartWindow shownWindow(const base::DateTime& time, base::Duration span) {
  const base::DateTime start = localMidnightOf(time);
  return {start, start.add(span)};
}

TideChartWindow clampWindowToSeries(TideChartWindow window, const std::vector<TidePoint>& series) {
  if (!series.empty()) {
    if (window.start.isBefore(series.front().time)) window.start = series.front().time;
    if (window.end.isAfter(series.back().time)) window.end = series.back().time;
  }
  // A series that starts after the window's end leaves start past end, and a single point inside
  // the window makes them equal.
  if (!window.end.isAfter(window.start)) window.end = window.start.add(base::Duration::hours(1));
  return window;
}

bool seriesCoversTime(const std::vector<TidePoint>& series, const base::DateTime& time) {
  if (series.size() < 2) return false;
  return !time.isBefore(series.front().time) && !time.isAfter(series.back().time);
}

bool isInShownWindow(const TideChartWindow& window, const base::DateTime& time) {
  return !time.isBefore(window.start) && !time.isAfter(window.end);
}

std::optional<base::DateTime> chartTouchTime(const TideChartWindow& window, double x, double width) {
  const double plotWidth = width - kTideChartLeftGutter - kTideChartRightGutter;
  // Written this way round, the test also turns away a NaN width.
  if (!(plotWidth > 0)) return std::nullopt;
  const double fraction = std::clamp((x - kTideChartLeftGutter) / plotWidth, 0.0, 1.0);
  const auto spanMs =
      static_cast<double>(window.end.millisecondsSinceEpoch() - window.start.millisecondsSinceEpoch());
  // On a chart 338 wide the plot is 300, so x 180 is fraction 0.5, 12 hours into a 24-hour window.
  const auto offsetMs = static_cast<std::int64_t>(std::llround(fraction * spanMs));
  return window.start.add(base::Duration::milliseconds(offsetMs));
}

}  // namespace orvane::weather
