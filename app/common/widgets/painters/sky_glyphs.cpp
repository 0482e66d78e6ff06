#include "common/widgets/painters/sky_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace orvane::common::inline widgets {

void drawStarGlyph(QPainter& painter, QPointF centre, const QColor& fill, double size) {
  const double outer = 0.98 * size;
  QPolygonF star;
  for (int j = 0; j < 10; ++j) {
    const double angle = j * std::numbers::pi / 5 - std::numbers::pi / 2;
    const double radius = j % 2 == 0 ? outer : outer * 0.45;
    star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPolygon(star);
  painter.restore();
}

void drawMoonGlyph(QPainter& painter, QPointF centre, const QColor& fill, double size) {
  const double r = 0.88 * size;
  QPainterPath disc;
  disc.addEllipse(centre, r, r);
  QPainterPath bite;
  bite.addEllipse(centre + QPointF(0.62 * r, -0.22 * r), 0.86 * r, 0.86 * r);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(disc.subtracted(bite));
  painter.restore();
}

void drawSunGlyph(QPainter& painter, QPointF centre, const QColor& fill, const QPen& stroke, double size) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(centre, 0.48 * size, 0.48 * size);
  painter.setPen(QPen(fill, 0.85 * stroke.widthF(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  for (int j = 0; j < 8; ++j) {
    const double angle = j * std::numbers::pi / 4;
    const QPointF direction(std::cos(angle), std::sin(angle));
    painter.drawLine(centre + direction * 0.72 * size, centre + direction * size);
  }
  painter.restore();
}

}  // namespace orvane::common::widgets
