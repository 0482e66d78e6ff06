#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace orvane::weather {

// The astronomy-camera glyph: a camera body outline with a five-pointed star
// in place of the lens, drawn on a 24 × 24 design grid stretched to the size.
struct AstroCameraIconPainter {
  QColor colour;

  void paint(QPainter& painter, const QSizeF& size) const;
  bool shouldRepaint(const AstroCameraIconPainter& old) const { return colour != old.colour; }
};

}  // namespace orvane::weather
