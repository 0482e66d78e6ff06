/*
 * Draws the season, meteor and planet symbols in proportion to the shorter side of the given size.
 * Each function draws from the painter's origin, so a caller wanting another place translates
 * first, and each restores the painter, so pens, opacity and clips do not leak out.
 */
#include "planning/sky_events/calendar/ui/event_glyph_symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/widgets/painters/meteor_comet_icon_painter.h"

namespace orvane::planning {

namespace {

// The season symbols' colours: the Sun and the horizon.
const QColor kSeasonSun(0xFF, 0xC8, 0x3C);
const QColor kSeasonGround(0x5B, 0xCB, 0x7A);

}  // namespace

void paintSeasonSymbol(QPainter& p, QSizeF size, int seasonIndex) {
  const double s = std::min(size.width(), size.height());
  const bool solstice = seasonIndex % 2 == 1;
  const double horizon = s * 0.78;
  const double r = s * 0.18;
  // For s = 100 the horizon is at 78 and r is 18: the solstice Sun is centred at 36, the equinox
  // Sun at 74.4, slightly above the horizon.
  const QPointF sun(s / 2, solstice ? s * 0.36 : horizon - r * 0.2);
  const double line = std::max(1.0, s / 12);
  p.save();
  p.setPen(QPen(kSeasonGround, line, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(s * 0.08, horizon), QPointF(s * 0.92, horizon));
  // Set after the ground line, so it cuts off the low Sun and its downward rays but not the line's
  // lower half.
  p.setClipRect(QRectF(0, 0, s, horizon));
  p.setPen(QPen(kSeasonSun, line, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(kSeasonSun);
  p.drawEllipse(sun, r, r);
  for (int ray = 0; ray < 8; ++ray) {
    const double a = ray * std::numbers::pi / 4;
    const QPointF d(std::cos(a), std::sin(a));
    p.drawLine(sun + d * r * 1.45, sun + d * r * 1.9);
  }
  p.restore();
}

void paintMeteorSymbol(QPainter& p, QSizeF size, const QColor& colour, bool outline, int strength) {
  const double s = std::min(size.width(), size.height());
  p.save();
  if (outline) p.setOpacity(0.6);
  // The clamp lets a strength of 0 draw as 1.
  common::paintMeteorRadiantIcon(p, QPointF(s / 2, s / 2), colour, std::clamp(strength, 1, 3), s);
  p.restore();
}

void paintPlanetDiscSymbol(QPainter& p, QSizeF size, const QColor& colour, bool outline) {
  const double s = std::min(size.width(), size.height());
  const QPointF centre(s / 2, s / 2);
  const double r = s * 0.45;
  p.save();
  if (outline) {
    p.setPen(QPen(colour, std::max(1.0, s / 10)));
    p.setBrush(Qt::NoBrush);
  } else {
    // The gradient's centre sits up and to the left of the disc's, which makes the disc look lit
    // from there.
    QRadialGradient shade(centre - QPointF(r * 0.35, r * 0.35), r * 1.4);
    shade.setColorAt(0, colour.lighter(135));
    shade.setColorAt(1, colour.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
  }
  p.drawEllipse(centre, r, r);
  p.restore();
}

}  // namespace orvane::planning
