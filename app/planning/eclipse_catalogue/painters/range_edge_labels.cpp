/*
 * Draws up to two time labels beside the edges of a range on a bar. It returns before touching the
 * painter when neither label has both text and fraction. Otherwise font, pen and layout direction
 * change between save and restore, so the caller's painter state comes back.
 */
#include "planning/eclipse_catalogue/painters/range_edge_labels.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace orvane::planning {

void paintRangeEdgeLabels(QPainter& painter, QSizeF size, const QColor& textColor,
                          std::optional<double> startFraction, const std::optional<QString>& startLabel,
                          std::optional<double> endFraction, const std::optional<QString>& endLabel,
                          double fontSize) {
  const bool start = startFraction && startLabel;
  const bool end = endFraction && endLabel;
  if (!start && !end) return;
  painter.save();
  QFont font = painter.font();
  // A point size keeps fractional pixel sizes (QFont's pixel sizes are whole).
  const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
  // Pixels become points at 72 per inch: 12 px at 96 dpi gives 9 pt. The floor of 0.1 keeps the
  // size positive, as QFont requires.
  font.setPointSizeF(std::max(fontSize, 0.1) * 72.0 / (dpi > 0 ? dpi : 96));
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setLayoutDirection(Qt::LeftToRight);
  painter.setPen(textColor);
  const QFontMetricsF metrics(font, painter.device());
  // drawText at a point takes the text's baseline, not its top, hence the added ascent.
  const double baseline = (size.height() - metrics.height()) / 2 + metrics.ascent();
  if (start) {
    const double left = std::max(0.0, *startFraction * size.width() - 4 - metrics.horizontalAdvance(*startLabel));
    painter.drawText(QPointF(left, baseline), *startLabel);
  }
  if (end) {
    const double width = metrics.horizontalAdvance(*endLabel);
    const double left = std::min(*endFraction * size.width() + 4, size.width() - width);
    painter.drawText(QPointF(left, baseline), *endLabel);
  }
  painter.restore();
}

}  // namespace orvane::planning
