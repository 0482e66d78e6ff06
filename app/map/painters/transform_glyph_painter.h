#pragma once

#include <QColor>
#include <QSizeF>

#include "map/painters/core/placement_control_geometry.h"

class QPainter;

namespace orvane::map {

// The glyph of a model placement toggle button, drawn in a 28-unit box
// scaled to the canvas: a double arrow, a cross of arrows, a resize circle
// or a rotation arc.
struct TransformGlyphPainter {
  TransformGlyphKind kind = TransformGlyphKind::horizontal;
  QColor colour;  // accent when the button is on, dimText when off

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const TransformGlyphPainter& old) const { return kind != old.kind || colour != old.colour; }
};

}  // namespace orvane::map
