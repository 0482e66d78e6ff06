#include "map/painters/map_pin_glyph_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "map/painters/core/map_glyph_colours.h"

namespace orvane::map {

void MapPinGlyphPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  QPainterPath pin;
  pin.moveTo(w / 2, h);
  pin.cubicTo(0.62 * w, 0.72 * h, w, 0.55 * h, w, w / 2);
  // The upper half of the circle in the square (0, 0, w, w), through the top.
  pin.arcTo(QRectF(0, 0, w, w), 0, 180);
  pin.cubicTo(0, 0.55 * h, 0.38 * w, 0.72 * h, w / 2, h);
  pin.closeSubpath();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  // An elevation-2 shadow: the shape offset down, in soft layers.
  for (int i = 3; i >= 1; --i) {
    painter.setBrush(QColor(0, 0, 0, int(0.4 * 255 / (i + 1))));
    painter.drawPath(pin.translated(0, 0.7 * i));
  }
  painter.setBrush(QColor::fromRgba(markerPinColour(hue_)));
  painter.drawPath(pin);
  painter.setBrush(QColor(255, 255, 255, 204));
  painter.drawEllipse(QPointF(w / 2, w / 2), 0.16 * w, 0.16 * w);
  painter.restore();
}

}  // namespace orvane::map
