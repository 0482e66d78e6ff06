/*
 * Strokes the hint's curve as straight segments between points computed from the given size.
 */
#include "map/painters/figure_eight_hint_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "map/painters/core/hint_geometry.h"

namespace orvane::map {

void FigureEightHintPainter::paint(QPainter& painter, QSizeF size) const {
  const auto points = figureEightPoints(size.width(), size.height());
  // front() needs at least one point, so figureEightPoints must not return an empty list.
  QPainterPath path(QPointF(points.front().x, points.front().y));
  for (std::size_t j = 1; j < points.size(); ++j) path.lineTo(points[j].x, points[j].y);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
  // Without this, a brush already set on the painter would fill the loops.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

}  // namespace orvane::map
