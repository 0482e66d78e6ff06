/*
 * Chooses which points a Kp chart shows and turns a tap position into a bar index.
 */
#include "weather/space_weather/core/kp_chart_selection.h"

#include <algorithm>
#include <cmath>

#include "weather/space_weather/core/kp_forecast_chart_geometry.h"

namespace orvane::weather {

std::vector<KpPoint> kpHistoryWindow(const std::vector<KpPoint>& points, int historyDays, const base::DateTime& now) {
  if (historyDays <= 0 || points.empty()) return points;
  const base::DateTime start = now.subtract(base::Duration::days(historyDays));
  std::vector<KpPoint> kept;
  for (const KpPoint& point : points) {
    if (!point.time.isBefore(start)) kept.push_back(point);
  }
  // One bar alone says nothing of a trend: the chart keeps the whole list.
  return kept.size() > 1 ? kept : points;
}

std::optional<std::size_t> kpBarIndexAt(double x, double width, std::size_t count) {
  const double plotWidth = width - KpForecastChartGeometry::kLeftMargin - KpForecastChartGeometry::kRightMargin;
  // An empty chart must leave here, since `count - 1` below would wrap around.
  if (plotWidth <= 0 || count == 0) return std::nullopt;
  // With 328 px and 30 bars the plot is 300 px wide; a tap at 127 gives 105 / 300 * 30 = 10.5, so
  // bar 10.
  const double raw = std::floor((x - KpForecastChartGeometry::kLeftMargin) / plotWidth * static_cast<double>(count));
  // Clamped before the cast, because a tap left of the plot gives a negative number.
  return static_cast<std::size_t>(std::clamp(raw, 0.0, static_cast<double>(count - 1)));
}

}  // namespace orvane::weather
