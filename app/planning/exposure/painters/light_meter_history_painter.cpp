/*
 * Draws the meter's logged readings as three traces with a shared x scale: EV against its own
 * range, Sun and Moon against a common altitude range. The panel, its quarter lines and the
 * baseline come first and stand alone when there are no readings. Otherwise historyScales fixes
 * both ranges, and drawHistoryTrace runs once for each quantity, so later traces lie over earlier
 * ones.
 */
#include "planning/exposure/painters/light_meter_history_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/ui/theme.h"

namespace orvane::planning {

void drawHistoryTrace(QPainter& painter, const QRectF& plot, const std::vector<double>& values, int capacity,
                      const QColor& colour, double lo, double hi, double strokeWidth) {
  if (values.empty()) return;
  // The floor prevents a division by zero when lo equals hi; a series that stays at lo then runs
  // along the bottom edge.
  const double span = std::max(hi - lo, 0.001);
  QPainterPath path;
  for (std::size_t j = 0; j < values.size(); ++j) {
    // Slots follow from the capacity and not from the number of values, so a partly filled log
    // ends short of the right edge: with a capacity of 5, the third value stands at 2/4 = 0.5 of
    // the width.
    const double t = capacity > 1 ? static_cast<double>(j) / std::max(capacity - 1, 1) : 0.0;
    const QPointF point(plot.left() + plot.width() * t,
                        plot.bottom() - (values[j] - lo) / span * plot.height());
    if (j == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  QPen pen(colour, strokeWidth);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

HistoryScales historyScales(const std::vector<LightMeterReading>& readings) {
  HistoryScales scales;
  if (readings.empty()) return scales;
  const auto [evMin, evMax] = std::minmax_element(readings.begin(), readings.end(),
                                                  [](const auto& a, const auto& b) { return a.ev100 < b.ev100; });
  scales.evLo = evMin->ev100;
  scales.evHi = evMax->ev100;
  // A nearly constant EV would otherwise fill the whole height with tiny changes. Readings from
  // 10.0 to 10.2 have their middle at 10.1 and get the scale 9.85 to 10.35.
  if (scales.evHi - scales.evLo < 0.5) {
    const double mid = (scales.evLo + scales.evHi) / 2;
    scales.evLo = mid - 0.25;
    scales.evHi = mid + 0.25;
  }
  // Starting both ends at 0 keeps the horizon in range even when Sun and Moon stay on the same
  // side of it.
  double a = 0, b = 0;
  for (const LightMeterReading& reading : readings) {
    a = std::min({a, reading.sunAltitude, reading.moonAltitude});
    b = std::max({b, reading.sunAltitude, reading.moonAltitude});
  }
  // Altitudes from 0 to 40 get the minimum pad of 5 (-5 to 45), those from -20 to 60 a pad of 8
  // (-28 to 68). The range is thus at least 10 degrees wide, which the division for the horizon
  // line in paint relies on.
  const double pad = std::max(0.1 * (b - a), 5.0);
  scales.altitudeLo = a - pad;
  scales.altitudeHi = b + pad;
  return scales;
}

void LightMeterHistoryPainter::paint(QPainter& painter, QSizeF size) const {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::application().colors();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QRectF box(QPointF(0, 0), size);
  const QRectF plot = box.adjusted(8, 8, -8, -8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(colours.surface, 0.35));
  painter.drawRoundedRect(box, 8, 8);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(platform::ui::withAlpha(colours.border, 0.5), 1));
  for (int j = 1; j <= 3; ++j) {
    const double y = plot.top() + j * plot.height() / 4;
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
  }
  painter.setPen(QPen(platform::ui::withAlpha(colours.dimText, 0.45), 1));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  if (readings_.empty()) return;

  const HistoryScales scales = historyScales(readings_);
  // On a scale of -5 to 45 the horizon lies 5/50 = 0.1 of the plot height above the bottom.
  const double horizonY = plot.bottom() - plot.height() * (0 - scales.altitudeLo) /
                                              (scales.altitudeHi - scales.altitudeLo);
  painter.setPen(QPen(platform::ui::withAlpha(colours.dimText, 0.3), 1));
  painter.drawLine(QPointF(plot.left(), horizonY), QPointF(plot.right(), horizonY));

  std::vector<double> ev, sun, moon;
  for (const LightMeterReading& reading : readings_) {
    ev.push_back(reading.ev100);
    sun.push_back(reading.sunAltitude);
    moon.push_back(reading.moonAltitude);
  }
  drawHistoryTrace(painter, plot, ev, capacity_, colours.accent, scales.evLo, scales.evHi, 2.2);
  drawHistoryTrace(painter, plot, sun, capacity_, QColor(255, 171, 64, static_cast<int>(0.75 * 255)),
                   scales.altitudeLo, scales.altitudeHi, 1.5);
  drawHistoryTrace(painter, plot, moon, capacity_, QColor(64, 196, 255, static_cast<int>(0.75 * 255)),
                   scales.altitudeLo, scales.altitudeHi, 1.5);
}

}  // namespace orvane::planning
