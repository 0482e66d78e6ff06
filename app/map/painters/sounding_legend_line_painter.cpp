/*
 * Draws a legend's line sample along y = 1, which centres the 2 px pen on a strip 2 px high.
 */
#include "map/painters/sounding_legend_line_painter.h"

#include <QPainter>

#include "map/painters/core/sounding_chart_geometry.h"

namespace orvane::map {

void SoundingLegendLinePainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  // Flat caps keep the dashes at their length; square or round ones would add 1 px at both ends.
  painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::FlatCap));
  if (!dashed) {
    painter.drawLine(QPointF(0, 1), QPointF(size.width(), 1));
  } else {
    for (const auto& [from, to] : soundingLegendDashes(size.width())) painter.drawLine(QPointF(from, 1), QPointF(to, 1));
  }
  painter.restore();
}

}  // namespace orvane::map
