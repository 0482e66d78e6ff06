#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/space_weather/core/kp_forecast.h"

class QPainter;
class QWidget;

namespace orvane::weather {

// The Kp bars of the geomagnetic forecast and 27-day outlook cards: one bar
// per point on a scale of 0 to 9 in its storm colour (kpStormColour), observed
// values solid and predicted ones translucent with an outline, a dashed line
// at the storm threshold Kp 5, lines at now and at the planning time, optional
// section captions left and right of now, an optional day/night band and the
// time labels. The time axis is KpForecastChartGeometry's.
struct KpForecastChartPainter {
  double fontSize = 14;            // the body size after text scaling
  std::vector<KpPoint> points{};   // oldest first, equally spaced
  base::DateTime now{};            // UTC
  std::optional<base::DateTime> planningTime{};
  QColor gridColour{};
  QColor labelColour{};
  QColor cursorColour{};
  // A local time as its label text (the month-day formatter).
  std::function<QString(const base::DateTime&)> timeLabel{};
  // Labels every n-th bar instead of each day's first, and leaves out the
  // section captions.
  bool everyNthLabels = false;
  std::optional<QString> leftLabel{};
  std::optional<QString> rightLabel{};
  // The place of the day/night band; none leaves the band out.
  std::optional<double> latitude{};
  std::optional<double> longitude{};

  // Paints on a canvas of `size` at the painter's origin; `context` gives the
  // fonts.
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
};

// Whether a chart painted from `previous` must repaint for `current`: the font
// size, the points, the planning time or the label colour differ. The time now
// alone moves nothing that needs a repaint before the next data.
bool kpChartNeedsRepaint(const KpForecastChartPainter& current, const KpForecastChartPainter& previous);

}  // namespace orvane::weather
