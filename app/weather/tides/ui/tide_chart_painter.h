#pragma once

#include <QColor>
#include <QSizeF>
#include <functional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_chart_readout.h"
#include "weather/tides/core/tide_chart_window.h"
#include "weather/tides/core/tide_data.h"

class QPainter;

namespace orvane::weather {

// What a tide curve is drawn from.
struct TideChartPaintInput {
  std::vector<TidePoint> series;
  TideChartWindow window;
  std::vector<TideExtreme> extremes;
  base::DateTime referenceTime;
  base::DateTime now;
  double latitude = 0;
  double longitude = 0;
  std::vector<TideDatumLine> datumLines;
  std::function<std::string(const base::DateTime&)> timeLabel;
  QColor border, accent, dimText, text;
  double baseFontSize = 14;
  bool usUnits = false;  // height labels in feet
};

// Paints the tide curve on a width × height canvas: the top line, the zero
// line, the datum lines inside the range, the top, zero and bottom height
// labels, the filled curve, the high and low waters with their times, a
// dashed line at now, the planning time's line and dot, and the day-night
// strip along the bottom. Nothing with fewer than 2 points or no plot.
void paintTideChart(QPainter& painter, QSizeF size, const TideChartPaintInput& input);

}  // namespace orvane::weather
