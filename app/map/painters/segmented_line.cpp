#include "map/painters/segmented_line.h"

#include <QPainter>

#include "map/painters/core/pin_sky_geometry.h"

namespace orvane::map {

void drawSegmentedLine(QPainter& painter, QPointF from, QPointF to, const QPen& pen) {
  const auto pieces = segmentedLinePieces({from.x(), from.y()}, {to.x(), to.y()}, pen.widthF());
  painter.setPen(pen);
  if (pieces.empty()) {
    painter.drawLine(from, to);
    return;
  }
  for (const auto& piece : pieces) {
    painter.save();
    painter.setClipRect(QRectF(QPointF(piece.left, piece.top), QPointF(piece.right, piece.bottom)), Qt::IntersectClip);
    painter.drawLine(from, to);
    painter.restore();
  }
}

}  // namespace orvane::map
