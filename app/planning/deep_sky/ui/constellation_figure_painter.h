#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <vector>

#include "planning/deep_sky/core/constellation_figure.h"

namespace orvane::planning {

// Draws a normalised constellation figure on a w × h canvas with
// s = min(w, h) − 10: every segment from (5 + x1·s, 5 + y1·s) to
// (5 + x2·s, 5 + y2·s) in the line colour at 75 % opacity, 1.2 wide, then a
// dot of radius 1.7 in the star colour at every distinct end point.
class ConstellationFigurePainter {
 public:
  ConstellationFigurePainter(std::vector<FigureSegment> segments, QColor lineColour, QColor starColour);

  void paint(QPainter& painter, QSizeF size) const;

 private:
  std::vector<FigureSegment> segments_;
  QColor lineColour_;
  QColor starColour_;
};

}  // namespace orvane::planning
