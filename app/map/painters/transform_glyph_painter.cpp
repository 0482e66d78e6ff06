/*
 * Draws one of four button glyphs in a 28-unit box stretched to the requested size. Painter
 * settings are shared by the four cases: paint sets scale, pen and brush first, then the chosen
 * case adds its strokes. The scale, pen and rotation set here are undone by the closing restore,
 * so the caller's painter keeps its own state.
 */
#include "map/painters/transform_glyph_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane::map {

namespace {

void drawDoubleArrow(QPainter& painter, double x1, double x2, double head) {
  QPainterPath path;
  for (const ControlStroke& stroke : transformDoubleArrow(x1, x2, head)) {
    // Starting a new subpath per stroke keeps the path from joining one stroke to the next.
    path.moveTo(stroke.front().x, stroke.front().y);
    for (std::size_t i = 1; i < stroke.size(); ++i) path.lineTo(stroke[i].x, stroke[i].y);
  }
  painter.drawPath(path);
}

}  // namespace

void TransformGlyphPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen is scaled too: on a 56 by 56 canvas the 2.0 stroke comes out 4 wide.
  painter.scale(size.width() / 28, size.height() / 28);
  painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  switch (kind) {
    case TransformGlyphKind::horizontal:
      drawDoubleArrow(painter, 4, 24, 3.5);
      break;
    case TransformGlyphKind::uniform:
      drawDoubleArrow(painter, 4, 24, 3.5);
      // Turns the canvas a quarter about the box centre, so (4, 14) lands on (14, 4) and the same
      // arrow crosses the first.
      painter.translate(14, 14);
      painter.rotate(90);
      painter.translate(-14, -14);
      drawDoubleArrow(painter, 4, 24, 3.5);
      break;
    case TransformGlyphKind::resize:
      painter.drawEllipse(QPointF(14, 14), 10, 10);
      drawDoubleArrow(painter, 7, 21, 3);
      break;
    case TransformGlyphKind::rotate: {
      // 315° clockwise on the canvas from angle 0, i.e. negative for Qt.
      QPainterPath arc;
      arc.arcMoveTo(QRectF(4, 4, 20, 20), 0);
      arc.arcTo(QRectF(4, 4, 20, 20), 0, -315);
      // The arc ends at 45° above the right, (21.07, 6.93), which is the corner of this arrowhead.
      arc.moveTo(21.0710678, 3.9289322);
      arc.lineTo(21.0710678, 6.9289322);
      arc.lineTo(18.0710678, 6.9289322);
      painter.drawPath(arc);
      break;
    }
  }
  painter.restore();
}

}  // namespace orvane::map
