/*
 * Lays out the height chart from its pixel size: the plot rectangle, a rounded height axis and the
 * number of time intervals. heightChartAxis gets its step from niceAxisStep, then snaps the limits
 * to it.
 */
#include "map/painters/core/station_height_chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

HeightChartPlot heightChartPlot(double canvasWidth, double canvasHeight) {
  HeightChartPlot plot{58, 12, canvasWidth - 12, canvasHeight - 42};
  plot.right = std::max(plot.right, plot.left + 1);
  plot.bottom = std::max(plot.bottom, plot.top + 1);
  return plot;
}

double niceAxisStep(double raw) {
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double n = raw / magnitude;
  // For raw = 0.34 the magnitude is 0.1 and n is 3.4, so the step is 0.5.
  const double factor = n < 1.5 ? 1 : n < 3 ? 2 : n < 7 ? 5 : 10;
  return factor * magnitude;
}

HeightChartAxis heightChartAxis(double lowestKm, double highestKm, double plotHeight, double labelSize) {
  const double range = std::max(highestKm - lowestKm, 0.1);
  const int lines = std::clamp(static_cast<int>(std::floor(plotHeight / std::max(2.6 * labelSize, 28.0))), 2, 6);
  HeightChartAxis axis;
  // Heights of 2 to 10 km with lines = 6 give 8 / 6 = 1.33, so step 1 and limits 1 to 11: ten
  // intervals, as the count only guides the step.
  axis.step = niceAxisStep(range / lines);
  axis.minimum = std::floor((lowestKm - 0.06 * range) / axis.step) * axis.step;
  axis.maximum = std::ceil((highestKm + 0.06 * range) / axis.step) * axis.step;
  axis.decimals = axis.step < 1 ? 1 : 0;
  return axis;
}

int heightChartTimeIntervals(double plotWidth) {
  return std::clamp(static_cast<int>(std::floor(plotWidth / 105)), 3, 7);
}

}  // namespace orvane::map
