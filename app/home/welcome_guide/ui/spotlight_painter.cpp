/*
 * Builds a single path from the canvas and the target, fills it with the dim colour, then strokes
 * the outline on top.
 */
#include "home/welcome_guide/ui/spotlight_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane::home {

void SpotlightPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath dim;
  // Under odd-even filling a point inside both shapes counts as outside, which leaves the target
  // unpainted.
  dim.setFillRule(Qt::OddEvenFill);
  dim.addRect(QRectF(QPointF(0, 0), size));
  if (target) dim.addRoundedRect(*target, cornerRadius, cornerRadius);
  painter.fillPath(dim, QColor::fromRgbF(0, 0, 0, static_cast<float>(dimOpacity)));
  if (target) {
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(*target, cornerRadius, cornerRadius);
  }
  painter.restore();
}

}  // namespace orvane::home
