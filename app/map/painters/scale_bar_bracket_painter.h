#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// The bracket under the scale bar's label: a line along the bottom with two
// upturned ends, over a halo that contrasts with its colour.
class ScaleBarBracketPainter {
 public:
  explicit ScaleBarBracketPainter(QColor colour) : colour_(colour) {}

  QColor colour() const { return colour_; }
  QColor haloColour() const;
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ScaleBarBracketPainter& previous) const { return colour_ != previous.colour_; }

 private:
  QColor colour_;
};

}  // namespace orvane::map
