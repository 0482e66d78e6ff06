/*
 * Strokes one open path twice, first as a wide halo and then as the narrower line on top of it.
 */
#include "map/painters/scale_bar_bracket_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "map/painters/core/map_glyph_colours.h"

namespace orvane::map {

QColor ScaleBarBracketPainter::haloColour() const { return QColor::fromRgba(scaleBarBracketHalo(colour_.rgba())); }

void ScaleBarBracketPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  QPainterPath bracket;
  // The 2-px inset is half the 4-px halo stroke, so the halo just fits at the sides and the
  // bottom; it shows 1.2 px on each side of the 1.6-px line.
  bracket.moveTo(2, 0);
  bracket.lineTo(2, h - 2);
  bracket.lineTo(w - 2, h - 2);
  bracket.lineTo(w - 2, 0);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(haloColour(), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(bracket);
  painter.setPen(QPen(colour_, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(bracket);
  painter.restore();
}

}  // namespace orvane::map
