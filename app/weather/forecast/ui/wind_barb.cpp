/*
 * Paints one wind barb, or a small circle for calm, around a given point. The glyph's shape comes
 * from the speed alone and the direction only turns the painter, whose state is restored on both
 * ways out.
 */
#include "weather/forecast/ui/wind_barb.h"

#include <QPainter>
#include <QPolygonF>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "weather/forecast/core/wind_barb_glyph.h"

namespace orvane::weather {

void drawWindBarb(QPainter& painter, QPointF at, double speedKmh, double directionDeg, bool halo) {
  const common::ThemePalette& palette = common::currentPalette();
  const QColor colour = halo ? common::toQColor(palette.surface.withOpacity(0.9)) : common::toQColor(palette.text);
  // The halo is the same shape with a 4 px pen instead of 1, so it shows around the normal barb
  // when painted beneath it.
  const QPen pen(colour, halo ? 4 : 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const WindBarbGlyph glyph = windBarbGlyph(speedKmh);
  painter.save();
  painter.translate(at);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (glyph.calm) {
    painter.drawEllipse(QPointF(0, 0), 2.5, 2.5);
    painter.restore();
    return;
  }
  // Qt turns clockwise on screen, so the staff, drawn upwards, points right at 90 degrees.
  painter.rotate(directionDeg);
  painter.drawLine(QPointF(0, 0), QPointF(0, -20));
  for (const auto& [a, b, c] : glyph.pennants) {
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{QPointF(a.x, a.y), QPointF(b.x, b.y), QPointF(c.x, c.y)});
  }
  for (const auto& [from, to] : glyph.barbs) painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
  painter.restore();
}

}  // namespace orvane::weather
