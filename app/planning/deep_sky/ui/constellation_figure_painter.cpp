#include "planning/deep_sky/ui/constellation_figure_painter.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/ui/theme.h"

namespace orvane::planning {

ConstellationFigurePainter::ConstellationFigurePainter(std::vector<FigureSegment> segments, QColor lineColour,
                                                       QColor starColour)
    : segments_(std::move(segments)), lineColour_(lineColour), starColour_(starColour) {}

void ConstellationFigurePainter::paint(QPainter& painter, QSizeF size) const {
  const double s = std::min(size.width(), size.height()) - 10;
  const auto at = [s](const FigurePoint& p) { return QPointF(5 + p.x * s, 5 + p.y * s); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(platform::ui::withAlpha(lineColour_, 0.75), 1.2));
  for (const FigureSegment& segment : segments_) painter.drawLine(at(segment.a), at(segment.b));
  std::set<std::pair<double, double>> ends;
  for (const FigureSegment& segment : segments_) {
    ends.emplace(segment.a.x, segment.a.y);
    ends.emplace(segment.b.x, segment.b.y);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(starColour_);
  for (const auto& [x, y] : ends) painter.drawEllipse(at({x, y}), 1.7, 1.7);
  painter.restore();
}

}  // namespace orvane::planning
