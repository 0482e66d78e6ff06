/*
 * Strokes the ticks of a small scale and then fills a rounded marker over them, with the geometry
 * of both worked out by the framing guide functions from the size of the box.
 */
#include "planning/exposure/painters/tick_scale_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "planning/exposure/painters/core/framing_guide_geometry.h"

namespace orvane::planning {

void TickScalePainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(tickColor, 1));
  for (const ScreenSegment& tick : tickScaleTicks(size.width(), size.height())) {
    painter.drawLine(QPointF(tick.from.x, tick.from.y), QPointF(tick.to.x, tick.to.y));
  }
  if (const auto marker = tickScaleMarker(size.width(), size.height(), markerPosition)) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(marker->left, marker->top), QPointF(marker->right, marker->bottom)), 1.5, 1.5);
    // fillPath does not use the current pen, so the marker gets no outline in the tick colour.
    painter.fillPath(path, markerColor);
  }
  painter.restore();
}

}  // namespace orvane::planning
