#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::common::inline widgets {

// A glowing sun disc centred in its box, radius radiusFraction × the box's
// shorter side, shaded from `inner` at the centre to `outer` at the rim.
struct SunGlyphPainter {
  double radiusFraction = 0.5;
  QColor inner;
  QColor outer;

  void paint(QPainter& painter, QSizeF size) const;
  // Any changed input repaints.
  bool shouldRepaint(const SunGlyphPainter& old) const {
    return radiusFraction != old.radiusFraction || inner != old.inner || outer != old.outer;
  }
};

}  // namespace orvane::common::widgets
