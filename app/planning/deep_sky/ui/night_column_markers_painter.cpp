/*
 * Draws up to three vertical night markers at positions taken from the shared axis layout.
 */
#include "planning/deep_sky/ui/night_column_markers_painter.h"

namespace orvane::planning {

void NightColumnMarkersPainter::paint(QPainter& painter, QSizeF) const {
  painter.save();
  const auto line = [&](std::optional<int> column, const QColor& colour, double width) {
    if (!column) return;
    painter.setPen(QPen(colour, width));
    const double x = nightCentreX(layout, *column);
    painter.drawLine(QPointF(x, 0), QPointF(x, chartHeight));
  };
  line(firstMarked, text, 1.5);
  // A second mark on today's column is skipped, so the dim line never lies beneath today's line
  // there.
  if (secondMarked != today) line(secondMarked, dimText, 1);
  line(today, dateToday, 1.5);
  painter.restore();
}

}  // namespace orvane::planning
