#include "common/widgets/painters/deep_sky_icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <numbers>

namespace orvane::common::inline widgets {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Strokes an ellipse of `width` × `height` about the centre turned by `radians`.
void strokeTurnedEllipse(QPainter& painter, QPointF centre, double radians, double width, double height,
                         const QPen& pen) {
  painter.save();
  painter.translate(centre);
  painter.rotate(radians * kDegreesPerRadian);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(0, 0), width / 2, height / 2);
  painter.restore();
}

QPen glyphPen(const QColor& color, double size) { return QPen(color, 0.06 * size, Qt::SolidLine, Qt::RoundCap); }

}  // namespace

void paintRingedPlanetIcon(QPainter& painter, QPointF centre, const QColor& color, double size) {
  if (!(size > 0)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(centre, 0.24 * size, 0.24 * size);
  strokeTurnedEllipse(painter, centre, -0.52, 0.34 * size, 0.92 * size, glyphPen(color, size));
  painter.restore();
}

void paintGalaxyIcon(QPainter& painter, QPointF centre, const QColor& color, double size) {
  if (!(size > 0)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  strokeTurnedEllipse(painter, centre, -0.6, 0.5 * size, 0.86 * size, glyphPen(color, size));
  paintSparkle(painter, centre, color, 0.3 * size);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(centre + QPointF(0.3 * size, -0.14 * size), 0.04 * size, 0.04 * size);
  painter.drawEllipse(centre + QPointF(-0.3 * size, 0.12 * size), 0.032 * size, 0.032 * size);
  painter.restore();
}

void paintSparkle(QPainter& painter, QPointF centre, const QBrush& fill, double span) {
  const double outer = span / 2;
  const double inner = 0.14 * span;
  // Top, upper-right inner, right, lower-right inner, bottom, lower-left inner, left, upper-left inner (y down).
  const QPointF corners[] = {{0, -outer}, {inner, -inner}, {outer, 0},  {inner, inner},
                             {0, outer},  {-inner, inner}, {-outer, 0}, {-inner, -inner}};
  QPainterPath path(centre + corners[0]);
  for (int i = 1; i < 8; ++i) path.lineTo(centre + corners[i]);
  path.closeSubpath();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, fill);
  painter.restore();
}

void DeepSkyIconPainter::paint(QPainter& painter, const QSizeF& size) const {
  const QPointF centre(size.width() / 2, size.height() / 2);
  const double side = std::min(size.width(), size.height());
  if (isGalaxy) {
    paintGalaxyIcon(painter, centre, color, side);
  } else {
    paintRingedPlanetIcon(painter, centre, color, side);
  }
}

}  // namespace orvane::common::widgets
