#pragma once

#include <QColor>
#include <QSizeF>
#include <functional>
#include <optional>

#include "weather/forecast/core/point_forecast.h"

class QPainter;

namespace orvane::weather {

// The bars and gauges that several drawings of the weather table's cells share.

// `count` vertical bars across a cell: outlined tracks from y 7 to 3 px above
// the bottom, 2 px apart within 4 px side margins; bar i filled from the
// bottom by fillOf(i) (a share 0..1; none leaves the track empty) in colourOf(i).
void drawValueBars(QPainter& painter, QSizeF size, int count, const std::function<std::optional<double>(int)>& fillOf,
                   const std::function<QColor(int)>& colourOf);

// The air-quality bars: PM2.5 of 75, PM10 of 150 and dust of 250 µg/m³, each
// at least a 2 % sliver, coloured by the severity of its share.
std::optional<double> airQualityBarFill(const ForecastHour& hour, int i);
QColor airQualityBarColour(const ForecastHour& hour, int i);

// The precipitation bars: rain of 8 mm (#2979FF), showers of 8 mm (#009688)
// and snowfall of 3 cm (#81D4FA), each at least a 2 % sliver.
std::optional<double> precipitationBarFill(const ForecastHour& hour, int i);
QColor precipitationBarColour(int i);

// The cloud-cover drawing's rows of ten gauge cells, stacked from y 7 down
// a cell `cellWidth` wide (4 px margins).
class GaugeRows {
 public:
  GaugeRows(QPainter& painter, double cellWidth) : painter_(painter), width_(cellWidth - 8) {}

  // One row `rowHeight` high at the running y, outlined; a present value
  // (percent, clamped 0..100) fills its tens as whole cells and the rest as
  // a share of the next. The running y then grows by the row height.
  void drawGaugeRow(std::optional<double> value, double rowHeight, const QColor& colour);
  // Moves the running y down by `gap`.
  void skip(double gap) { y_ += gap; }
  double y() const { return y_; }

 private:
  QPainter& painter_;
  double x0_ = 4;
  double width_;
  double y_ = 7;
};

// The cloud-cover drawing: total cover in a row of 3 units, a large gap, then
// high, mid and low cover in rows of 2 units with small gaps.
void drawCloudCoverRows(QPainter& painter, QSizeF size, const ForecastHour& hour);

}  // namespace orvane::weather
