#include "common/widgets/painters/small_indicator_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>

#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/painters/core/small_indicator_geometry.h"
#include "common/widgets/painters/ports.h"

namespace orvane::common::inline widgets {
namespace {

QPainterPath circle(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

// The outline of a circle drawn with a pen of `width`, as a fillable shape.
QPainterPath ring(QPointF centre, double radius, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  return stroker.createStroke(circle(centre, radius));
}

QColor black(double opacity) { return QColor(0, 0, 0, qRound(255 * std::clamp(opacity, 0.0, 1.0))); }

QPointF qt(PlanePoint p) { return {p.x, p.y}; }

}  // namespace

void MapCentreDotPainter::paint(QPainter& painter, QSizeF size) const {
  const QPointF c(size.width() / 2, size.height() / 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (!plainDot) {
    paintBlurredPath(painter, ring(c, 9, 4.5), black(0.35), 1.5);
    painter.fillPath(ring(c, 9, 2.2), Qt::white);
  }
  paintBlurredPath(painter, circle(c, plainDot ? 7 : 3), black(0.35), 1.2);
  painter.fillPath(circle(c, plainDot ? 5.5 : 2.2), Qt::white);
  if (centreSelected && !plainDot) {
    paintBlurredPath(painter, ring(c, 12.75, 4.7), black(0.2), 1.5);
    painter.fillPath(ring(c, 12.75, 4.2), Qt::white);
    painter.fillPath(ring(c, 12.75, 2.2), selectionRed);
  }
  painter.restore();
}

void LevelGlyphCellPainter::paint(QPainter& painter, QSizeF size) const {
  const auto& paintGlyph = paintersWeatherPort.get().paintLevelGlyph;
  if (!paintGlyph) return;
  paintGlyph(painter, QPointF(size.width() / 2, size.height() / 2), colour, level,
             std::min(size.width(), size.height()));
}

void RegionSelectionVeilPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath veil;
  veil.setFillRule(Qt::OddEvenFill);
  veil.addRect(QRectF(QPointF(0, 0), size));
  veil.addRect(region);
  painter.fillPath(veil, black(0.38));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(accent, 2));
  painter.drawRect(region);
  painter.setPen(QPen(QColor(255, 255, 255, qRound(255 * 0.35)), 0.5));
  for (int j = 1; j <= 2; ++j) {
    const double x = region.left() + region.width() * j / 3;
    const double y = region.top() + region.height() * j / 3;
    painter.drawLine(QPointF(x, region.top()), QPointF(x, region.bottom()));
    painter.drawLine(QPointF(region.left(), y), QPointF(region.right(), y));
  }
  painter.restore();
}

void ApertureIrisPainter::paint(QPainter& painter, QSizeF size) const {
  if (closing <= 0) return;
  const ApertureIrisShape iris = apertureIrisShape(closing, size.width(), size.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPolygonF opening;
  for (const PlanePoint& corner : iris.corners) opening << qt(corner);
  QPainterPath canvas;
  canvas.addRect(QRectF(QPointF(0, 0), size));
  QPainterPath hexagon;
  hexagon.addPolygon(opening);
  hexagon.closeSubpath();
  painter.fillPath(canvas.subtracted(hexagon), black(iris.shade));
  painter.setPen(QPen(black(0.6 * iris.shade), 1.2));
  for (const PlanePoint& corner : iris.corners) painter.drawLine(qt(corner), qt(apertureBladeEnd(iris, corner)));
  painter.restore();
}

}  // namespace orvane::common::widgets
