/*
 * Draws a filled arrow with a soft shadow, taking its shape from the width and the animation
 * progress on each paint.
 */
#include "map/painters/tour_pointer_arrow_painter.h"

#include <QPainter>

#include "common/widgets/painters/canvas_painting.h"
#include "map/painters/core/hint_geometry.h"

namespace orvane::map {

QPainterPath TourPointerArrowPainter::arrowPath(double width) const {
  const TourArrowShape shape = tourArrowShape(width, progress);
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(shape.shaftLeft, shape.shaftTop), QPointF(shape.shaftRight, shape.shaftBottom)),
                      shape.shaftCornerRadius, shape.shaftCornerRadius);
  // Starts a second closed outline, so shaft and head stay separate parts of one path.
  path.moveTo(shape.head[0].x, shape.head[0].y);
  path.lineTo(shape.head[1].x, shape.head[1].y);
  path.lineTo(shape.head[2].x, shape.head[2].y);
  path.closeSubpath();
  return path;
}

void TourPointerArrowPainter::paint(QPainter& painter, QSizeF size) const {
  const QPainterPath path = arrowPath(size.width());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The shadow goes first, 2 px lower, so the arrow covers most of it.
  common::paintBlurredPath(painter, path.translated(0, 2), QColor(0, 0, 0, 115), 4);
  // An outline in the fill colour widens the shape by 1.5 px and rounds the head's corners.
  painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(colour);
  painter.drawPath(path);
  painter.restore();
}

}  // namespace orvane::map
