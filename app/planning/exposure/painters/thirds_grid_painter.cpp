#include "planning/exposure/painters/thirds_grid_painter.h"

#include <QPainter>
#include <QPen>

#include "planning/exposure/painters/core/framing_guide_geometry.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

void ThirdsGridPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen grid(platform::ui::withAlpha(lineColor, 0.35), 0.5);
  painter.setPen(grid);
  for (const ScreenSegment& line : thirdsGridLines(size.width(), size.height())) {
    painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
  }
  // The tint goes over the grid, so the lines inside the subject look darker.
  painter.fillRect(subjectRect, platform::ui::withAlpha(fillColor, 0.08));
  painter.restore();
}

}  // namespace orvane::planning
