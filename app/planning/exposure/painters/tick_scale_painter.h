#pragma once

#include <QColor>
#include <QSizeF>
#include <optional>

class QPainter;

namespace orvane::planning {

// A short horizontal scale of 13 ticks with a marker at the position of a
// value within its control's range.
struct TickScalePainter {
  std::optional<double> markerPosition;  // fraction 0..1 of the width; none hides the marker
  QColor tickColor;                      // palette dimText at alpha 0.28
  QColor markerColor;                    // palette accent at 0.95 (0.6 while off)

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const TickScalePainter& old) const {
    return markerPosition != old.markerPosition || tickColor != old.tickColor || markerColor != old.markerColor;
  }
};

}  // namespace orvane::planning
