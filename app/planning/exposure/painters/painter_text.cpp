/*
 * Derives fractional-size fonts from the painter's current font and centres labels by that font's
 * metrics, so a caller sets the font on the painter before drawing a label.
 */
#include "planning/exposure/painters/painter_text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace orvane::planning {

QFont painterFont(const QPainter& painter, double pixelSize, QFont::Weight weight) {
  QFont font = painter.font();
  // QFont takes whole pixel sizes only; a point size keeps sizes such as 7.5 px.
  const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
  // At 96 dpi, 7.5 px becomes 5.625 pt.
  font.setPointSizeF(pixelSize * 72.0 / (dpi > 0 ? dpi : 96));
  font.setWeight(weight);
  return font;
}

void drawCentredLabel(QPainter& painter, const QString& text, QPointF anchor, const QColor& colour) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  painter.save();
  painter.setLayoutDirection(Qt::LeftToRight);
  painter.setPen(colour);
  const double width = metrics.horizontalAdvance(text);
  // drawText takes the baseline: half the line height up from the anchor is the top, and the
  // ascent leads down from there.
  painter.drawText(QPointF(anchor.x() - width / 2, anchor.y() - metrics.height() / 2 + metrics.ascent()), text);
  painter.restore();
}

}  // namespace orvane::planning
