/*
 * Paints Sun angles, Moon shapes, dotted arcs and blocks of squares from fractions of the canvas.
 * Radii and pen widths follow the shorter side, so discs stay round on a canvas that is not
 * square, and lower limits keep thin strokes, dots and gaps visible at small sizes. Each paint
 * method keeps no state between calls and brackets its work with save and restore, so the caller's
 * painter settings survive.
 */
#include "planning/sky_events/calendar/ui/sky_event_icon_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {
namespace {

const QColor kMoonColour(0xB9, 0xC4, 0xD0);
const QColor kEmptySquare(0xE8, 0xE8, 0xE8);

double shorterSide(QSizeF size) { return std::min(size.width(), size.height()); }

// A path rather than a direct ellipse, because paths can be subtracted from each other to cut
// crescents.
QPainterPath disc(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

}  // namespace

void SunAngleIconPainter::paint(QPainter& p, QSizeF size) const {
  const double w = size.width(), h = size.height(), s = shorterSide(size);
  const QPointF vertex(0.5 * w, 0.79 * h), sun(0.18 * w, 0.22 * h), body(0.82 * w, 0.25 * h);
  p.save();
  QColor line = bodyColour;
  // Scales the colour's own alpha instead of replacing it: 0.5 becomes 0.36.
  line.setAlphaF(0.72 * bodyColour.alphaF());
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(line, std::max(1.0, 0.055 * s), Qt::SolidLine, Qt::RoundCap));
  // The arms go first, so the filled discs at the vertex and at the body cover their ends.
  p.drawLine(vertex, sun);
  p.drawLine(vertex, body);
  p.setPen(QPen(sunColour, std::max(1.0, 0.07 * s), Qt::SolidLine, Qt::RoundCap));
  p.drawEllipse(sun, 0.12 * s, 0.12 * s);
  for (int k = 0; k < 8; ++k) {
    const double a = k * std::numbers::pi / 4;
    const QPointF d(std::cos(a), std::sin(a));
    // For s = 100 the rays run from 16 to 21, just clear of the ring, whose 7 wide stroke around
    // radius 12 ends at 15.5.
    p.drawLine(sun + d * 0.16 * s, sun + d * 0.21 * s);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(vertexColour);
  p.drawEllipse(vertex, 0.105 * s, 0.105 * s);
  p.setBrush(bodyColour);
  p.drawEllipse(body, 0.09 * s, 0.09 * s);
  p.restore();
}

void MoonShapeIconPainter::paint(QPainter& p, QSizeF size) const {
  const double s = shorterSide(size);
  const QPointF centre(size.width() / 2, size.height() / 2);
  const double r = 0.38 * s;
  p.save();
  if (shape == MoonIconShape::horn) {
    p.setPen(Qt::NoPen);
    p.setBrush(kMoonColour);
    // Cuts away an equal disc shifted up, leaving a crescent along the bottom with its tips
    // upward; on a square of 100 it is 17 thick at the lowest point.
    p.drawPath(disc(centre, r).subtracted(disc(centre - QPointF(0, 0.17 * size.height()), r)));
    p.restore();
    return;
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kMoonColour, std::max(1.0, 0.09 * s)));
  // This ring shows the unlit part of the disc; the new Moon is the ring alone.
  p.drawEllipse(centre, r, r);
  p.setPen(Qt::NoPen);
  p.setBrush(kMoonColour);
  const QRectF bounds(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
  switch (shape) {
    case MoonIconShape::newMoon:
    // Horn has already returned above and is listed only to keep the switch complete.
    case MoonIconShape::horn:
      break;
    case MoonIconShape::fullMoon:
      p.drawEllipse(centre, r, r);
      break;
    case MoonIconShape::firstQuarter:
      // Clipping to the right half turns the full disc below into a half disc; the final restore
      // lifts the clip.
      p.setClipRect(QRectF(centre.x(), bounds.top(), r, bounds.height()));
      p.drawEllipse(centre, r, r);
      break;
    case MoonIconShape::lastQuarter:
      p.setClipRect(QRectF(bounds.left(), bounds.top(), r, bounds.height()));
      p.drawEllipse(centre, r, r);
      break;
  }
  p.restore();
}

void DotArcIconPainter::paint(QPainter& p, QSizeF size) const {
  const double w = size.width(), h = size.height(), s = shorterSide(size);
  const double amplitude = lowArc ? 0.31 : 0.38;
  const double radius = std::max(0.75, 0.055 * s);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(dotColour);
  for (int k = 0; k <= 8; ++k) {
    const double x = (0.08 + 0.84 * k / 8.0) * w;
    // Half a sine wave: the end dots lie at 0.63 of the height, and the middle one (k = 4) at
    // 0.25, or 0.32 with lowArc.
    const double y = 0.63 * h - std::sin(std::numbers::pi * k / 8.0) * amplitude * h;
    p.drawEllipse(QPointF(x, y), radius, radius);
  }
  if (withCrescent) {
    const QPointF centre(0.5 * w, 0.69 * h);
    const double r = 0.17 * s;
    p.setBrush(crescentColour);
    // The cutting disc is shifted right and slightly up, so the crescent's body remains on the
    // left.
    p.drawPath(disc(centre, r).subtracted(disc(centre + QPointF(0.07 * w, -0.03 * h), r)));
  }
  p.restore();
}

void FourSquaresIconPainter::paint(QPainter& p, QSizeF size) const {
  const double s = shorterSide(size);
  const double gap = std::max(1.0, 0.055 * s);
  const double block = 0.78 * s;
  // Two squares and one gap fill the block: for s = 100, (78 - 5.5) / 2 = 36.25.
  const double side = (block - gap) / 2;
  const QPointF corner((size.width() - block) / 2, (size.height() - block) / 2);
  const int filled = std::clamp(level, 0, 3);
  p.save();
  p.setPen(Qt::NoPen);
  for (int j = 0; j < 4; ++j) {
    // j % 2 is the column and the integer division j / 2 the row, so j = 2 is the lower left
    // square.
    const QPointF at = corner + QPointF((j % 2) * (gap + side), (j / 2) * (gap + side));
    p.fillRect(QRectF(at, QSizeF(side, side)), j <= filled ? filledColour : kEmptySquare);
  }
  p.restore();
}

}  // namespace orvane::planning
