#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::weather {

// The dashed rule under forecast values: 2 px dashes every 4 px along the
// middle of the canvas, 1.6 px thick with round caps, cut at the right edge.
struct ForecastUnderlinePainter {
  QColor colour{};

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ForecastUnderlinePainter& old) const { return colour != old.colour; }
};

}  // namespace orvane::weather
