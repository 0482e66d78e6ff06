/*
 * Computes the three points of an open arrow head from a centre, a radius and an angle, then
 * strokes them as one connected line.
 */
#include "home/frames/compass_arrow_head.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace orvane::home {

std::array<QPointF, 3> compassArrowHeadPoints(QPointF centre, double radius, double angle) {
  const QPointF along(std::cos(angle), std::sin(angle));
  // A quarter turn from the pointing direction. For centre (0, 0), radius 50 and angle 0 the tip
  // is (38, 0) and the barbs are (33, 5) and (33, -5).
  const QPointF across(std::cos(angle + std::numbers::pi / 2), std::sin(angle + std::numbers::pi / 2));
  const QPointF tip = centre + along * (radius - 12);
  const QPointF base = tip - along * 5;
  return {base + across * 5, tip, base - across * 5};
}

void drawCompassArrowHead(QPainter& painter, QPointF centre, double radius, const QColor& colour, double angle) {
  const std::array<QPointF, 3> points = compassArrowHeadPoints(centre, radius, angle);
  QPainterPath path(points[0]);
  path.lineTo(points[1]);
  path.lineTo(points[2]);
  // The save and restore pair gives the caller back its own pen, brush and render hints.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

}  // namespace orvane::home
