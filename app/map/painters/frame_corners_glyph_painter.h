#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// The four corners of a 3:2 landscape frame: the glyph of the camera
// orientation toggle (turned a quarter for portrait by its owner).
struct FrameCornersGlyphPainter {
  QColor colour;  // palette text

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const FrameCornersGlyphPainter& old) const { return colour != old.colour; }
};

}  // namespace orvane::map
