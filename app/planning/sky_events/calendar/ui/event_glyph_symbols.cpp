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

// The Moon symbols' own colours: a pale disc on a dim one.
const QColor kMoonLit(0xE8, 0xEC, 0xF2);
const QColor kMoonDark(0x4A, 0x52, 0x60);
// The season symbols' colours: the Sun and the horizon.
const QColor kSeasonSun(0xFF, 0xC8, 0x3C);
const QColor kSeasonGround(0x5B, 0xCB, 0x7A);

// The lit part of a disc lit from the right (or left), whose terminator
// bulges by `bulge`: -1 new, 0 half, 1 full.
QPainterPath litPart(const QRectF& disc, bool fromRight, double bulge) {
  const QPointF centre = disc.center();
  const double r = disc.width() / 2;
  const double side = fromRight ? 1 : -1;
  QPainterPath path;
  path.moveTo(centre.x(), centre.y() - r);
  path.arcTo(disc, 90, -180 * side);
  const double w = std::abs(bulge) * r;
  path.arcTo(QRectF(centre.x() - w, centre.y() - r, 2 * w, 2 * r), -90, (bulge > 0 ? -180 : 180) * side);
  path.closeSubpath();
  return path;
}

}  // namespace

void paintMoonPhaseSymbol(QPainter& p, QSizeF size, MoonSymbol symbol) {
  const double s = std::min(size.width(), size.height());
  const QRectF disc(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
  p.save();
  // The horn is a thin crescent: its unlit disc is only hinted, without a rim.
  p.setPen(symbol == MoonSymbol::horn ? QPen(Qt::NoPen) : QPen(kMoonLit, std::max(1.0, s / 16)));
  QColor unlit = kMoonDark;
  if (symbol == MoonSymbol::horn) unlit.setAlphaF(0.45);
  p.setBrush(unlit);
  p.drawEllipse(disc);
  p.setPen(Qt::NoPen);
  p.setBrush(kMoonLit);
  switch (symbol) {
    case MoonSymbol::newMoon:
      break;
    case MoonSymbol::firstQuarter:
      p.drawPath(litPart(disc, true, 0));
      break;
    case MoonSymbol::fullMoon:
      p.drawEllipse(disc);
      break;
    case MoonSymbol::lastQuarter:
      p.drawPath(litPart(disc, false, 0));
      break;
    case MoonSymbol::horn: {
      // Lit from below: the horns point up.
      QPainterPath lit;
      lit.addEllipse(disc);
      QPainterPath bite;
      bite.addEllipse(disc.translated(0, -s * 0.24));
      p.drawPath(lit.subtracted(bite));
      break;
    }
  }
  p.restore();
}

void paintElongationSymbol(QPainter& p, QSizeF size, const QColor& moon, const QColor& sun, const QColor& planet) {
  const double s = std::min(size.width(), size.height());
  const QPointF centre(s * 0.42, s * 0.58);
  const double orbit = s * 0.32;
  p.save();
  QColor path = moon;
  path.setAlphaF(0.6);
  p.setPen(QPen(path, std::max(1.0, s / 18), Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, orbit, orbit);
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(centre, s * 0.13, s * 0.13);
  // The line of sight from the Earth (lower right) touches the orbit.
  const double angle = std::numbers::pi / 4;
  const QPointF at = centre + QPointF(std::cos(angle), -std::sin(angle)) * orbit;
  p.setPen(QPen(planet, std::max(1.0, s / 18)));
  p.drawLine(QPointF(s * 0.95, s * 0.95), at);
  p.setPen(Qt::NoPen);
  p.setBrush(planet);
  p.drawEllipse(at, s * 0.1, s * 0.1);
  p.restore();
}

void paintGalaxySymbol(QPainter& p, QSizeF size, bool winter, bool withMoon, const QColor& arc, const QColor& moon) {
  const double s = std::min(size.width(), size.height());
  p.save();
  QColor band = arc;
  band.setAlphaF(winter ? 0.65 : 0.95);
  p.setPen(QPen(band, s * (winter ? 0.11 : 0.18), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(s * 0.1, s * 0.22, s * 0.8, s * 1.0), 10 * 16, 160 * 16);
  if (!winter) {
    // The bright core at the arch's foot.
    p.setPen(Qt::NoPen);
    p.setBrush(arc.lighter(140));
    p.drawEllipse(QPointF(s * 0.22, s * 0.62), s * 0.08, s * 0.08);
  }
  if (withMoon) {
    p.setPen(Qt::NoPen);
    p.setBrush(moon);
    p.drawEllipse(QPointF(s * 0.5, s * 0.66), s * 0.11, s * 0.11);
  }
  p.setPen(QPen(band, std::max(1.0, s / 16)));
  p.drawLine(QPointF(s * 0.05, s * 0.92), QPointF(s * 0.95, s * 0.92));
  p.restore();
}

void paintSeasonSymbol(QPainter& p, QSizeF size, int seasonIndex) {
  const double s = std::min(size.width(), size.height());
  const bool solstice = seasonIndex % 2 == 1;
  const double horizon = s * 0.78;
  const double r = s * 0.18;
  const QPointF sun(s / 2, solstice ? s * 0.36 : horizon - r * 0.2);
  const double line = std::max(1.0, s / 12);
  p.save();
  p.setPen(QPen(kSeasonGround, line, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(s * 0.08, horizon), QPointF(s * 0.92, horizon));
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
