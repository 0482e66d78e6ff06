/*
 * Fills a wedge that fades from the centre to its rim, then strokes the two straight sides with a
 * fading white pen. The core geometry supplies the angle and both rim points, and the painting
 * turns them into Qt paths. The fill goes first so that the edges lie on top of it, and the
 * painter's state is restored at the end.
 */
#include "map/painters/camera_direction_arrow_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "map/painters/core/camera_direction_geometry.h"

namespace orvane::map {

void CameraDirectionArrowPainter::paint(QPainter& painter, QSizeF) const {
  const auto arrow = cameraArrowGeometry({centre_.x(), centre_.y()}, {direction_.x(), direction_.y()});
  const QPointF left(arrow.left.x, arrow.left.y);
  const QPointF right(arrow.right.x, arrow.right.y);
  const double r = kCameraArrowRadius;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Qt turns arcs counter-clockwise for positive spans with y up; on the
  // screen (y down) the small clockwise arc from left to right is −44°.
  QPainterPath wedge;
  wedge.moveTo(centre_);
  wedge.lineTo(left);
  // For a direction straight up, arrow.angle is −90°, so the arc starts at 112° and, after −44°,
  // ends at 68°, which is where `right` lies.
  const double startDeg = -(arrow.angle * 180 / M_PI - 22);
  wedge.arcTo(QRectF(centre_.x() - r, centre_.y() - r, 2 * r, 2 * r), startDeg, -44);
  wedge.closeSubpath();
  QRadialGradient fill(centre_, r);
  QColor inner = colour_;
  inner.setAlphaF(0.85f);
  QColor outer = colour_;
  outer.setAlphaF(0);
  fill.setColorAt(0, inner);
  fill.setColorAt(1, outer);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(wedge);

  // Two separate strokes from the centre, so the arc at the rim gets no line.
  QPainterPath edges;
  edges.moveTo(centre_);
  edges.lineTo(left);
  edges.moveTo(centre_);
  edges.lineTo(right);
  QRadialGradient shade(centre_, r);
  shade.setColorAt(0, QColor(255, 255, 255, 217));
  shade.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QBrush(shade), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(edges);
  painter.restore();
}

bool CameraDirectionArrowPainter::shouldRepaint(const CameraDirectionArrowPainter& previous) const {
  return centre_ != previous.centre_ || direction_ != previous.direction_ || colour_ != previous.colour_;
}

}  // namespace orvane::map
