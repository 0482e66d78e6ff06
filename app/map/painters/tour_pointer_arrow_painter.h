#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// The arrow of the feature tour's pointer, pointing right in its 72 × 40
// box; its tip pulses 4 px with the tour's animation.
struct TourPointerArrowPainter {
  double progress = 0.6;  // 0..1, the pulse animation's value
  QColor colour;          // palette guide

  // The arrow's outline (shaft and head) on a canvas `width` wide.
  QPainterPath arrowPath(double width) const;
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const TourPointerArrowPainter& old) const {
    return progress != old.progress || colour != old.colour;
  }
};

}  // namespace orvane::map
