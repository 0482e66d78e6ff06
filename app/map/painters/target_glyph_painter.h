#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// The glyph of the scene's target row: a ring with a dot in its centre.
struct TargetGlyphPainter {
  QColor colour;  // palette accent

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const TargetGlyphPainter& old) const { return colour != old.colour; }
};

}  // namespace orvane::map
