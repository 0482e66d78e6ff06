#include "map/painters/segmented_line.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "map/painters/core/pin_sky_geometry.h"

namespace orvane::map {

void drawSegmentedLine(QPainter& painter, QPointF from, QPointF to, const QPen& pen) {
  const auto pieces = segmentedLinePieces({from.x(), from.y()}, {to.x(), to.y()}, pen.widthF());
  painter.setPen(pen);
  if (pieces.empty()) {
    painter.drawLine(from, to);
    return;
  }
  // Inside a piece's rectangle the stroke of the whole line equals the stroke
  // of the part of it that spans the rectangle and a stroke width beyond, so
  // each piece strokes only that part; the line's own ends keep the pen's cap.
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  const bool alongX = std::abs(d.x()) >= std::abs(d.y());
  const double major = alongX ? d.x() : d.y();
  const double reach = pen.widthF() + 2;
  QPen inner = pen;
  inner.setCapStyle(Qt::FlatCap);
  for (const auto& piece : pieces) {
    const double a0 = alongX ? piece.left : piece.top;
    const double a1 = alongX ? piece.right : piece.bottom;
    const double start = alongX ? from.x() : from.y();
    // The line's parameters where it crosses the piece's two major-axis edges, widened.
    double t0 = (a0 - start) / major;
    double t1 = (a1 - start) / major;
    if (t0 > t1) std::swap(t0, t1);
    const double widen = reach / length;
    t0 = std::max(0.0, t0 - widen);
    t1 = std::min(1.0, t1 + widen);
    if (t1 <= t0) continue;
    painter.save();
    painter.setClipRect(QRectF(QPointF(piece.left, piece.top), QPointF(piece.right, piece.bottom)), Qt::IntersectClip);
    const bool touchesEnd = t0 <= 0 || t1 >= 1;
    if (touchesEnd) {
      painter.drawLine(from, to);
    } else {
      painter.setPen(inner);
      painter.drawLine(from + d * t0, from + d * t1);
    }
    painter.restore();
  }
}

}  // namespace orvane::map
