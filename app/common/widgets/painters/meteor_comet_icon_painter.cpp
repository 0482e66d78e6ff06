#include "common/widgets/painters/meteor_comet_icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orvane::common::inline widgets {

namespace {

// The share of a radius at which cubic control points trace a quarter circle.
constexpr double kQuarterArc = 0.5523;

// A glyph's design grid of `units` per side and the canvas it maps to.
struct Design {
  QPointF centre;
  double size;
  double units = 30;

  QPointF at(double x, double y) const {
    return {centre.x() + (x / units - 0.5) * size, centre.y() + (0.5 - y / units) * size};
  }
  QPointF at(QPointF p) const { return at(p.x(), p.y()); }
  double length(double gridUnits) const { return gridUnits / units * size; }
};

QPointF unit(QPointF v) {
  const double n = std::hypot(v.x(), v.y());
  return n > 0 ? v / n : QPointF(0, 0);
}

// A round head: four cubic quarter arcs around `centre`.
QPainterPath headPath(QPointF centre, double radius) {
  const double k = kQuarterArc * radius;
  const double x = centre.x();
  const double y = centre.y();
  QPainterPath path(QPointF(x + radius, y));
  path.cubicTo(x + radius, y + k, x + k, y + radius, x, y + radius);
  path.cubicTo(x - k, y + radius, x - radius, y + k, x - radius, y);
  path.cubicTo(x - radius, y - k, x - k, y - radius, x, y - radius);
  path.cubicTo(x + k, y - radius, x + radius, y - k, x + radius, y);
  path.closeSubpath();
  return path;
}

// A tail: a wedge from the point it comes from, widening to `width` at the
// head and closed by two cubic quarter arcs around the head's far side.
QPainterPath tailPath(QPointF from, QPointF head, double width) {
  const QPointF along = unit(head - from);
  const QPointF across(-along.y(), along.x());
  const QPointF left = head + across * width;
  const QPointF right = head - across * width;
  const QPointF tip = head + along * width;
  const double k = kQuarterArc * width;
  QPainterPath path(from);
  path.lineTo(left);
  path.cubicTo(left + along * k, tip + across * k, tip);
  path.cubicTo(tip - across * k, right + along * k, right);
  path.closeSubpath();
  return path;
}

// A trail: a wedge from the point `from` widening to a rounded end around
// `end` that passes through `rim` (or as wide as the head, when that is
// wider), then its head, a disc at `end`.
void fillTrail(QPainter& painter, const Design& d, QPointF from, QPointF end, QPointF rim, double headRadius) {
  const double width = std::max(std::hypot(rim.x() - end.x(), rim.y() - end.y()), headRadius);
  painter.drawPath(tailPath(d.at(from), d.at(end), d.length(width)));
  painter.drawPath(headPath(d.at(end), d.length(headRadius)));
}

// The radiant's four-point star: the points right, down, left and up, each
// joined through the inner corner between it and the next.
QPainterPath radiantStarPath(const Design& d) {
  const QPointF corners[] = {{26.70, 21.23}, {22.84, 20.06}, {21.74, 16.19}, {20.57, 20.04},
                             {16.70, 21.15}, {20.55, 22.31}, {21.65, 26.19}, {22.82, 22.33}};
  QPainterPath path(d.at(corners[0]));
  for (int i = 1; i < 8; ++i) path.lineTo(d.at(corners[i]));
  path.closeSubpath();
  return path;
}

// A ring sector around `centre` between two radii, from one angle to another
// (degrees, counter-clockwise as seen), in canvas units.
QPainterPath crescentPath(QPointF centre, double inner, double outer, double from, double sweep) {
  QPainterPath path;
  path.arcMoveTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), from);
  path.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), from, sweep);
  path.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), from + sweep, -sweep);
  path.closeSubpath();
  return path;
}

QColor blended(const QColor& from, const QColor& to, double t) {
  const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()), from.alpha());
}

const QColor kCometShade = QColor(0xB3, 0x6B, 0x00);

}  // namespace

void paintMeteorRadiantIcon(QPainter& painter, QPointF centre, const QColor& color, int level, double size) {
  if (!(size > 0)) return;
  level = std::clamp(level, 1, 3);
  const Design d{centre, size, 30};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (level == 3) {
    painter.setPen(QPen(color, 0.045 * size, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(d.at(18.2, 18.1), d.at(4.7, 13.6));
    painter.drawLine(d.at(20.3, 17.2), d.at(27.4, 12.7));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  fillTrail(painter, d, {18.54, 18.0}, {4.44, 4.83}, {4.2, 3.6}, 0.61);
  if (level >= 2) fillTrail(painter, d, {17.10, 19.11}, {4.87, 12.17}, {4.6, 13.0}, 0.42);
  fillTrail(painter, d, {19.81, 17.19}, {14.73, 3.84}, {14.6, 3.2}, 0.6);
  painter.drawPath(radiantStarPath(d));
  painter.restore();
}

void paintCometIcon(QPainter& painter, QPointF centre, const QColor& color, double size) {
  if (!(size > 0)) return;
  const Design d{centre, size, 32};
  const QPointF head(8.07, 8.57);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPath(headPath(d.at(head), d.length(3.0)));
  // The highlight: from (5.73, 8.77) and (6.20, 8.73) round the lower left to
  // (7.87, 6.22) and (7.91, 6.69), between radii 2.35 and 1.88 of the head.
  painter.setBrush(blended(color, kCometShade, 0.28));
  painter.drawPath(crescentPath(d.at(head), d.length(1.88), d.length(2.35), 175.1, 90));
  painter.setBrush(color);
  fillTrail(painter, d, {12.07, 11.57}, {26.32, 25.81}, {26.5, 26.1}, 0.61);
  fillTrail(painter, d, {13.13, 10.12}, {25.44, 16.08}, {25.8, 16.2}, 0.41);
  fillTrail(painter, d, {9.85, 11.89}, {14.56, 25.84}, {14.6, 26.2}, 0.55);
  painter.restore();
}

void MeteorCometIconPainter::paint(QPainter& painter, const QSizeF& size) const {
  const QPointF centre(size.width() / 2, size.height() / 2);
  const double side = std::min(size.width(), size.height());
  if (isComet) {
    paintCometIcon(painter, centre, color, side);
  } else {
    paintMeteorRadiantIcon(painter, centre, color, level, side);
  }
}

bool meteorGlyphNeedsRepaint(const MeteorCometIconPainter& next, const MeteorCometIconPainter& previous) {
  return next.color != previous.color || next.isComet != previous.isComet || next.level != previous.level;
}

}  // namespace orvane::common::widgets
