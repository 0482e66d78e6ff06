#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

class QPainter;

namespace orvane::common::inline widgets {

// A caption set along the upper part of a circle: the characters stand on
// the arc, upright to it, centred on the top, their gaps widened by the
// spacing factor.
struct ArcTextPainter {
  QString text;
  double radius = 20;  // logical pixels, to the characters' baseline
  QFont font;
  QColor color;
  double spacing = 1;  // 1: the font's own advances

  // Paints about the centre of a canvas of `size`.
  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace orvane::common::widgets
