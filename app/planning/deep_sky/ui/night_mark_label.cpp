/*
 * Paints text labels beside a mark on a night chart, and the bar that marks the present moment.
 * Positions come in as fractions of the canvas width, and without a fraction nothing is drawn.
 * Both label painters share one routine and differ only in the side passed to markLabelLeft().
 */
#include "planning/deep_sky/ui/night_mark_label.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace orvane::planning {

namespace {

enum class Side { before, after };

void paintMarkLabel(QPainter& painter, QSizeF size, const NightMarkLabel& label, const NightLabelStyle& style,
                    Side side) {
  if (label.text.isEmpty() || !label.fraction) return;
  QFont font = painter.font();
  // QFont does not accept a pixel size of zero or less, hence the minimum of 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.fontSize))));
  font.setWeight(QFont::DemiBold);
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(label.text);
  const double mark = *label.fraction * size.width();
  const double left = markLabelLeft(side == Side::before, mark, width, size.width());
  painter.save();
  painter.setFont(font);
  painter.setPen(style.colour);
  painter.setLayoutDirection(Qt::LeftToRight);
  const double top = (size.height() - metrics.height()) / 2;
  // drawText() places the baseline at this point, so the ascent is added to the top of the centred
  // line.
  painter.drawText(QPointF(left, top + metrics.ascent()), label.text);
  painter.restore();
}

}  // namespace

double markLabelLeft(bool beforeMark, double mark, double textWidth, double canvasWidth) {
  // Keeps a gap of 4 and stops at the left edge: with text 30 wide, a mark at 50 gives 16, and one
  // at 20 gives 0 instead of -14.
  if (beforeMark) return std::max(mark - 4 - textWidth, 0.0);
  const double left = mark + 4;
  // Text that would run past the right edge is moved back to end there: on a canvas of 200, a mark
  // at 180 with text 30 wide gives 170, not 184.
  return left + textWidth > canvasWidth ? canvasWidth - textWidth : left;
}

void paintMarkLabelBefore(QPainter& painter, QSizeF size, const NightMarkLabel& label, const NightLabelStyle& style) {
  paintMarkLabel(painter, size, label, style, Side::before);
}

void paintMarkLabelAfter(QPainter& painter, QSizeF size, const NightMarkLabel& label, const NightLabelStyle& style) {
  paintMarkLabel(painter, size, label, style, Side::after);
}

void paintNowMarker(QPainter& painter, QSizeF size, std::optional<double> fraction, const QColor& accent) {
  if (!fraction) return;
  const double x = *fraction * size.width();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(accent);
  // Centred on x and covering the middle half of the height: 10 to 30 on a canvas 40 high.
  painter.drawRoundedRect(QRectF(x - 1.25, size.height() / 4, 2.5, size.height() / 2), 1.25, 1.25);
  painter.restore();
}

}  // namespace orvane::planning
