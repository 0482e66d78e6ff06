/*
 * Draws the arm segments that frameCornerArms computes for the canvas size, as separate lines in
 * one pen.
 */
#include "map/painters/frame_corners_glyph_painter.h"

#include <QPainter>

#include "map/painters/core/pin_panel_glyph_geometry.h"

namespace orvane::map {

void FrameCornersGlyphPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Square caps lengthen each arm by 1 px, half the pen width, at both ends.
  painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::SquareCap));
  for (const auto& [from, to] : frameCornerArms(size.width(), size.height())) {
    painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
  }
  painter.restore();
}

}  // namespace orvane::map
