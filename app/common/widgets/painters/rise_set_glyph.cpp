#include "common/widgets/painters/rise_set_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::common::inline widgets {

namespace {

void paintSun(QPainter& p, QPointF c, double r, const QColor& color, double strokeWidth) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, 0.48 * r, 0.48 * r);
  QPen rays(color, 0.85 * strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(rays);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    const QPointF dir(std::cos(a), std::sin(a));
    p.drawLine(c + dir * 0.72 * r, c + dir * r);
  }
}

void paintMoon(QPainter& p, QPointF c, double r, const QColor& color) {
  const double disc = 0.88 * r;
  QPainterPath full;
  full.addEllipse(c, disc, disc);
  QPainterPath bite;
  bite.addEllipse(c + QPointF(0.62 * disc, -0.22 * disc), 0.86 * disc, 0.86 * disc);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(full.subtracted(bite));
}

void paintStar(QPainter& p, QPointF c, double r, const QColor& color) {
  const double outer = 0.98 * r;
  const double inner = 0.45 * outer;
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // First point straight up, each next 36 degrees further clockwise.
    const double a = i * std::numbers::pi / 5;
    const double radius = i % 2 == 0 ? outer : inner;
    star << c + QPointF(radius * std::sin(a), -radius * std::cos(a));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(star);
}

}  // namespace

void RiseSetGlyphPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double s = std::min(size.width(), size.height());
  const double strokeWidth = 0.09 * s;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(0.33 * s, 0.5 * s);
  const double r = 0.32 * s;
  switch (body) {
    case RiseSetGlyphBody::sun: paintSun(painter, centre, r, color, strokeWidth); break;
    case RiseSetGlyphBody::moon: paintMoon(painter, centre, r, color); break;
    case RiseSetGlyphBody::star: paintStar(painter, centre, r, color); break;
  }
  painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  const double x = 0.87 * s;
  const double half = 0.12 * s;
  painter.drawLine(QPointF(x, 0.18 * s), QPointF(x, 0.82 * s));
  const double tipY = setting ? 0.82 * s : 0.18 * s;
  const double wingY = setting ? 0.70 * s : 0.30 * s;
  const QPointF head[] = {{x - half, wingY}, {x, tipY}, {x + half, wingY}};
  painter.drawPolyline(head, 3);
  painter.restore();
}

RiseSetGlyph::RiseSetGlyph(RiseSetGlyphPainter glyph, int size, QWidget* parent)
    : QWidget(parent), glyph_(std::move(glyph)), size_(size) {
  setFixedSize(size, size);
}

void RiseSetGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  glyph_.paint(painter, QSizeF(size()));
}

}  // namespace orvane::common::widgets
