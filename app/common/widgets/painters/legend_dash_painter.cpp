/*
 * Draws a legend dash scaled to its box: without a set stroke width, a box 50 wide gets a line
 * from 12.5 to 37.5, 6 thick, its round caps reaching 3 further at each end.
 */
#include "common/widgets/painters/legend_dash_painter.h"

#include <QPainter>
#include <QPen>

namespace orvane::common::inline widgets {

void LegendDashPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double w = size.width();
  const double y = size.height() / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, strokeWidth.value_or(0.12 * w), Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(0.25 * w, y), QPointF(0.75 * w, y));
  painter.restore();
}

}  // namespace orvane::common::widgets
