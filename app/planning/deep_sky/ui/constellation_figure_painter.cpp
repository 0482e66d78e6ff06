/*
 * Scales the unit-square figure into the canvas, strokes the segments and then puts the star dots
 * over them, so that the dots cover the line ends.
 */
#include "planning/deep_sky/ui/constellation_figure_painter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/theme.h"

namespace orvane::planning {

ConstellationFigurePainter::ConstellationFigurePainter(std::vector<FigureSegment> segments, QColor lineColour,
                                                       QColor starColour)
    : segments_(std::move(segments)), lineColour_(lineColour), starColour_(starColour) {}

void ConstellationFigurePainter::paint(QPainter& painter, QSizeF size) const {
  // The shorter side less a 5 px margin at both ends, which leaves room for the dots: a 48 × 48
  // canvas gives s = 38, so x = 0 lands on 5 and x = 1 on 43.
  const double s = std::min(size.width(), size.height()) - 10;
  const auto at = [s](const FigurePoint& p) { return QPointF(5 + p.x * s, 5 + p.y * s); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(platform::ui::withAlpha(lineColour_, 0.75), 1.2));
  for (const FigureSegment& segment : segments_) painter.drawLine(at(segment.a), at(segment.b));
  // Each star once, in the order the segments first name it.
  std::vector<QPointF> stars;
  for (const FigureSegment& segment : segments_) {
    for (const FigurePoint& end : {segment.a, segment.b}) {
      const QPointF point = at(end);
      // Segments meeting at a star repeat its point; drawing it twice would darken a translucent
      // colour and thicken its smoothed edge.
      if (std::find(stars.begin(), stars.end(), point) == stars.end()) stars.push_back(point);
    }
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(starColour_);
  for (const QPointF& star : stars) painter.drawEllipse(star, 1.7, 1.7);
  painter.restore();
}

}  // namespace orvane::planning
