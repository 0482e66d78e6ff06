#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

class QPainter;

namespace orvane::common::inline widgets {

// A caption set clockwise along the top of a circle about the canvas centre,
// centred at twelve o'clock: each code point laid out on its own, its bottom
// on the circle, turned to its place, `letterSpacing` px between glyphs.
struct CurvedCaptionPainter {
  QString text;
  double radius = 20;  // logical pixels
  QFont font;          // the text style: font and colour
  QColor colour;
  double letterSpacing = 1.4;  // logical pixels

  void paint(QPainter& painter, QSizeF size) const;
  // Repaints when the text or its style differs.
  bool shouldRepaint(const CurvedCaptionPainter& old) const {
    return text != old.text || font != old.font || colour != old.colour;
  }
};

}  // namespace orvane::common::widgets
