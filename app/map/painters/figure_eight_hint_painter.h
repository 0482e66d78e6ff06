#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// The figure-eight path of the compass calibration hint.
struct FigureEightHintPainter {
  QColor colour;  // palette accent at opacity 0.34

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const FigureEightHintPainter& old) const { return colour != old.colour; }
};

}  // namespace orvane::map
