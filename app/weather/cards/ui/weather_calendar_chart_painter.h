#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

#include "weather/cards/core/weather_calendar_range.h"

class QPainter;
class QWidget;

namespace orvane::weather {

// The weather calendar's day chart: one cloud column per hour (with a blue
// rain mark on top of hours with precipitation) on a rounded surfaceAlt
// panel, a daylight strip of the hours' span under the columns and the hours
// of the day as two-digit labels under it, thinned so that they never touch.
// Nothing without hours or on an empty canvas.
struct WeatherCalendarChartPainter {
  std::vector<WeatherCalendarHour> hours{};
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees

  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
  bool shouldRepaint(const WeatherCalendarChartPainter& old) const;
};

// One hour's cloud column in `box`, from its bottom up to the total cover's
// share of its height: the low, mid and high layers stacked in that order in
// their colours, in proportion to their covers, or one grey band when the
// hour gives no layers. Nothing when the total is none or 0.
void paintCloudColumn(QPainter& painter, const QRectF& box, const WeatherCalendarHour& hour);

}  // namespace orvane::weather
