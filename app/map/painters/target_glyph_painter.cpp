/*
 * Draws a ring of radius 8 around a dot of radius 2, both at fixed sizes and centred in whatever
 * size is given.
 */
#include "map/painters/target_glyph_painter.h"

#include <QPainter>

namespace orvane::map {

void TargetGlyphPainter::paint(QPainter& painter, QSizeF size) const {
  const QPointF c(size.width() / 2, size.height() / 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 1.6));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(c, 8, 8);
  // With the ring's 1.6 px pen still set, the dot would grow to radius 2.8.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(c, 2, 2);
  painter.restore();
}

}  // namespace orvane::map
