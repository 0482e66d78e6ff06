/*
 * Draws one of two shapes: the given outline as a stroked line, or a fan built by the core
 * geometry from centre, heading, half angle and length. An outline that is set wins over the fan,
 * even when it has too few points to draw. Both ways out restore the painter's state.
 */
#include "map/painters/camera_field_of_view_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "map/painters/core/camera_direction_geometry.h"

namespace orvane::map {
namespace {

// Replaces the colour's own alpha; it does not multiply it.
QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(float(opacity));
  return colour;
}

}  // namespace

void CameraFieldOfViewPainter::paint(QPainter& painter, QSizeF) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (f_.outline) {
    if (f_.outline->size() > 3) {
      QColor edge = f_.edgeColour;
      edge.setAlpha(200);
      painter.setPen(QPen(edge, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      // A polyline is not closed by Qt, so a closed outline has to repeat its first point at the
      // end.
      painter.drawPolyline(f_.outline->data(), int(f_.outline->size()));
    }
    painter.restore();
    return;
  }
  const auto fan = cameraFanGeometry({f_.centre.x(), f_.centre.y()}, f_.heading, f_.halfAngle, f_.length);
  QPainterPath path;
  path.moveTo(f_.centre);
  for (const auto& point : fan.rim) path.lineTo(point.x, point.y);
  path.closeSubpath();
  // The lower bound keeps the gradient's radius positive for a fan of length 0.
  QRadialGradient fill(f_.centre, std::max(1e-6, f_.length));
  fill.setColorAt(0, withOpacity(f_.fillColour, 0.38));
  fill.setColorAt(1, withOpacity(f_.fillColour, 0));
  fill.setSpread(QGradient::PadSpread);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(path);
  painter.setBrush(Qt::NoBrush);
  // Each edge needs its own gradient, because the fade runs along that edge from the centre
  // outwards.
  for (const auto& edge : {fan.leftEdge, fan.rightEdge}) {
    const QPointF from(edge.from.x, edge.from.y);
    const QPointF to(edge.to.x, edge.to.y);
    QLinearGradient shade(from, to);
    shade.setColorAt(0, withOpacity(f_.edgeColour, 0.9));
    shade.setColorAt(1, withOpacity(f_.edgeColour, 0));
    painter.setPen(QPen(QBrush(shade), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
  }
  painter.restore();
}

}  // namespace orvane::map
