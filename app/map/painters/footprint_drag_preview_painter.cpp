/*
 * Strokes the dragged outline and a small cross at its anchor, clipped to the preview box, with
 * one translation taking screen coordinates into that box.
 */
#include "map/painters/footprint_drag_preview_painter.h"

#include <QPainter>

namespace orvane::map {

void FootprintDragPreviewPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(QRectF(QPointF(0, 0), size));
  // A point at screen x 130, with the origin at 100 and a drag of 20, lands at x 50 in the box.
  painter.translate(dragOffset - origin);
  for (const QLineF& segment : segments) {
    painter.setPen(QPen(QColor(0, 0, 0, 115), 5.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(segment);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(segment);
  }
  painter.setPen(QPen(colour, 1.6));
  painter.drawLine(anchor - QPointF(9, 0), anchor + QPointF(9, 0));
  painter.drawLine(anchor - QPointF(0, 9), anchor + QPointF(0, 9));
  painter.restore();
}

}  // namespace orvane::map
