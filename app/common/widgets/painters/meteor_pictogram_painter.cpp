/*
 * Draws two pictograms: meteors streaking down beside a sparkle, and a radiant with three streaks
 * leaving it. Shapes are given in a 30-unit design whose Y axis points up, and Design maps them to
 * a canvas square whose Y grows downward. The head and tail builders expect points and lengths
 * already mapped, while the meteor and sparkle helpers take design units and map them themselves.
 * MeteorPictogramPainter picks one of the two pictograms and fits it to its box.
 */
#include "common/widgets/painters/meteor_pictogram_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orvane::common::inline widgets {

namespace {

// The share of a radius at which cubic control points trace a quarter circle.
constexpr double kQuarterArc = 0.5523;

// A point of the 30-unit design and the canvas point it maps to.
struct Design {
  QPointF centre;
  double size;

  // With centre (50, 50) and size 60, design point (15, 15) lands on the centre and (30, 30) on
  // (80, 20), the upper right corner.
  QPointF at(double x, double y) const {
    return {centre.x() + (x / 30 - 0.5) * size, centre.y() + (0.5 - y / 30) * size};
  }
  double length(double units) const { return units / 30 * size; }
};

QPointF unit(QPointF v) {
  const double n = std::hypot(v.x(), v.y());
  // A zero vector stays zero instead of being divided by its length, so a tail whose start and
  // head coincide shrinks to a point.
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
  // A quarter turn of the unit direction, so left, right and tip all lie `width` away from the
  // head. The tail is therefore twice `width` across at its widest.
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

// Fills with the painter's current pen and brush, which the caller sets first. The tail ends
// around the head's centre at 0.7 of its radius, so the disc covers that rounded end: a head of
// radius 2 hides a tail end of radius 1.4.
void fillMeteor(QPainter& painter, const Design& d, QPointF tailStart, QPointF head, double headRadius) {
  painter.drawPath(tailPath(d.at(tailStart.x(), tailStart.y()), d.at(head.x(), head.y()), d.length(headRadius * 0.7)));
  painter.drawPath(headPath(d.at(head.x(), head.y()), d.length(headRadius)));
}

// A four-pointed sparkle: its points joined by curves drawn in towards the middle.
QPainterPath sparklePath(const Design& d, double x, double y, double reach) {
  const QPointF middle = d.at(x, y);
  const QPointF top = d.at(x, y + reach);
  const QPointF right = d.at(x + reach, y);
  const QPointF bottom = d.at(x, y - reach);
  const QPointF left = d.at(x - reach, y);
  // The curves' control points sit this far from the middle along both axes, which pulls the sides
  // inward; a reach of 4.2 gives 0.924 units. A larger factor makes a fuller star.
  const double waist = d.length(reach * 0.22);
  QPainterPath path(top);
  // These offsets are in canvas directions, so a negative y points up and this control point lies
  // between top and right.
  path.quadTo(middle + QPointF(waist, -waist), right);
  path.quadTo(middle + QPointF(waist, waist), bottom);
  path.quadTo(middle + QPointF(-waist, waist), left);
  path.quadTo(middle + QPointF(-waist, -waist), top);
  path.closeSubpath();
  return path;
}

QColor blended(const QColor& from, const QColor& to, double t) {
  const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()), from.alpha());
}

}  // namespace

void drawMeteorPictogram(QPainter& painter, QPointF centre, const QColor& color, double size, int level) {
  // Written as a negation so that a size that is not a number is turned away as well.
  if (!(size > 0)) return;
  // A level of 0 draws like 1, and 7 like 3.
  level = std::clamp(level, 1, 3);
  const Design d{centre, size};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The two plain streaks need a pen and go down first, beneath the meteors. The pen is dropped
  // afterwards, or every filled shape would gain an outline.
  if (level == 3) {
    painter.setPen(QPen(color, 0.045 * size, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(d.at(18.2, 18.1), d.at(4.7, 13.6));
    painter.drawLine(d.at(20.3, 17.2), d.at(27.4, 12.7));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  fillMeteor(painter, d, {18.5, 18.0}, {4.4, 4.8}, 2.6);
  if (level >= 2) fillMeteor(painter, d, {17.1, 19.1}, {4.8, 12.2}, 2.1);
  fillMeteor(painter, d, {19.8, 17.2}, {14.7, 3.8}, 2.3);
  painter.drawPath(sparklePath(d, 24.5, 24.5, 4.2));
  painter.restore();
}

void drawRadiantPictogram(QPainter& painter, QPointF centre, const QColor& color, double size) {
  if (!(size > 0)) return;
  const Design d{centre, size};
  const QPointF radiant(10, 11);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The tinted sparkle is the glow behind the radiant; the brush returns to the plain colour for
  // the core and the streaks.
  painter.setBrush(blended(color, QColor(179, 107, 0), 0.28));
  painter.drawPath(sparklePath(d, radiant.x(), radiant.y(), 6.5));
  painter.setBrush(color);
  painter.drawPath(headPath(d.at(radiant.x(), radiant.y()), d.length(1.6)));
  // The streaks start a little way out, so that the glow shows around the radiant.
  for (const QPointF head : {QPointF(14.5, 26), QPointF(25.5, 16.1), QPointF(26.3, 25.8)}) {
    // For the head at (14.5, 26) the direction is (4.5, 15), about 15.66 long, so the streak
    // starts near (10.92, 14.07), well outside the core of radius 1.6.
    const QPointF start = radiant + unit(head - radiant) * 3.2;
    fillMeteor(painter, d, start, head, 2.0);
  }
  painter.restore();
}

void MeteorPictogramPainter::paint(QPainter& painter, const QSizeF& size) const {
  const QPointF centre(size.width() / 2, size.height() / 2);
  // The smaller side keeps the design square and inside the box: 40 by 24 gives a pictogram of
  // side 24 centred at (20, 12).
  const double side = std::min(size.width(), size.height());
  if (radiant) {
    drawRadiantPictogram(painter, centre, color, side);
  } else {
    drawMeteorPictogram(painter, centre, color, side, level);
  }
}

// Compares the three fields that paint() reads; the size is passed to paint() and so plays no part
// here.
bool meteorGlyphNeedsRepaint(const MeteorPictogramPainter& next, const MeteorPictogramPainter& previous) {
  return next.color != previous.color || next.radiant != previous.radiant || next.level != previous.level;
}

}  // namespace orvane::common::widgets
