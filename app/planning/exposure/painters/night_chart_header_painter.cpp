/*
 * Paints a night chart's top band in layers: the sky gradient, the dusk and dawn texts, then the
 * line of the planning time over both. Positions are clamped fractions of the width, and an absent
 * optional value skips its part.
 */
#include "planning/exposure/painters/night_chart_header_painter.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "base/date_time.h"
#include "common/widgets/painters/canvas_painting.h"

namespace orvane::planning {

void NightChartHeaderPainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double width = size.width();
  const double height = size.height();
  const auto xOf = [&](double fraction) { return std::clamp(fraction, 0.0, 1.0) * width; };
  // The window's end is passed before its start. In a band 40 high the gradient covers y 10 to 30.
  common::widgets::paintDaylightGradient(
      painter, QRectF(0, height / 4, width, height / 2), base::DateTime::fromMillisecondsSinceEpoch(windowEndMs, true),
      base::DateTime::fromMillisecondsSinceEpoch(windowStartMs, true), latitude, longitude);
  QFont font;
  // QFont needs a whole pixel size above zero, so 9.5 becomes 10 and 0 becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(captionSize))));
  painter.setFont(font);
  painter.setPen(textColour);
  if (dusk) {
    const double x = xOf(dusk->fraction);
    painter.drawText(QRectF(x + 3, 0, std::max(0.0, width - x - 3), height), Qt::AlignLeft | Qt::AlignVCenter,
                     dusk->text);
  }
  if (dawn) {
    const double x = xOf(dawn->fraction);
    // Right alignment makes the text end 3 px before dawn.
    painter.drawText(QRectF(0, 0, std::max(0.0, x - 3), height), Qt::AlignRight | Qt::AlignVCenter, dawn->text);
  }
  if (nowFraction) {
    const double x = xOf(*nowFraction);
    painter.setPen(QPen(textColour, 1.5));
    painter.drawLine(QPointF(x, 0), QPointF(x, height));
  }
  painter.restore();
}

}  // namespace orvane::planning
