#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace orvane::planning {

// The rule-of-thirds grid of the camera frame with the subject's box tinted
// over it: the bottom layer of the framing preview.
struct ThirdsGridPainter {
  QRectF subjectRect;  // the subject's box, painter coordinates
  QColor fillColor;    // palette accent
  QColor lineColor;    // palette border

  void paint(QPainter& painter, QSizeF size) const;
  // Only a moved subject box repaints; colours follow with the next one.
  bool shouldRepaint(const ThirdsGridPainter& old) const { return subjectRect != old.subjectRect; }
};

}  // namespace orvane::planning
