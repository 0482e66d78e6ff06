#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// A line sample of the sounding view's legend, 16 × 2: solid, or 3-px
// dashes every 6 px.
struct SoundingLegendLinePainter {
  QColor colour;
  bool dashed = false;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const SoundingLegendLinePainter& old) const {
    return colour != old.colour || dashed != old.dashed;
  }
};

}  // namespace orvane::map
