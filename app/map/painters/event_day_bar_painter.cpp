/*
 * Draws a day's light as a gradient bar with the event window on it. The order of painting
 * matters: gradient, optional dimming, then the window strips, so that the dimming leaves the
 * strips at full strength.
 */
#include "map/painters/event_day_bar_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::map {

void EventDayBarPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Only the width of `size` counts; the height is fixed by kDayBarHeight.
  const QRectF bar(0, 0, w, kDayBarHeight);
  QLinearGradient shader(bar.topLeft(), bar.topRight());
  shader.setStops(gradient);
  painter.setBrush(shader);
  painter.drawRoundedRect(bar, 3, 3);
  if (dim) {
    painter.setBrush(common::toQColor(common::currentPalette().surface.withOpacity(0.55)));
    painter.drawRoundedRect(bar, 3, 3);
  }
  painter.setBrush(windowColour);
  for (const DayBarPiece& piece : eventDayBarPieces(window, w)) {
    painter.drawRoundedRect(QRectF(QPointF(piece.left, kDayBarStripTop), QPointF(piece.right, kDayBarStripBottom)),
                            1.5, 1.5);
  }
  painter.restore();
}

}  // namespace orvane::map
