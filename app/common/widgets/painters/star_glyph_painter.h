#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::common::inline widgets {

// How strongly a star of apparent magnitude `magnitude` is drawn, 0.425 (8 and
// fainter) to 1 (-1.5 and brighter); an unknown magnitude counts as 2.
double starBrightnessFactor(double magnitude);

// A four-pointed sparkle with a soft halo, centred in its box and scaled by
// the box's shorter side over 48: the picture of a star thumbnail.
struct StarGlyphPainter {
  QColor colour;
  double magnitude = 0;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const StarGlyphPainter& old) const {
    return colour != old.colour || magnitude != old.magnitude;
  }
};

}  // namespace orvane::common::widgets
