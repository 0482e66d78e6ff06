#include "common/widgets/painters/rise_set_glyph.h"

#include <QPainter>
#include <algorithm>

#include "common/widgets/painters/sky_glyphs.h"

namespace orvane::common::inline widgets {

void RiseSetGlyphPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double s = std::min(size.width(), size.height());
  const double strokeWidth = 0.09 * s;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(0.33 * s, 0.5 * s);
  const double r = 0.32 * s;
  const QPen stroke(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (body) {
    case RiseSetGlyphBody::sun: drawSunGlyph(painter, centre, color, stroke, r); break;
    case RiseSetGlyphBody::moon: drawMoonGlyph(painter, centre, color, r); break;
    case RiseSetGlyphBody::star: drawStarGlyph(painter, centre, color, r); break;
  }
  painter.setPen(stroke);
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

void RiseSetGlyph::setGlyph(const RiseSetGlyphPainter& glyph) {
  if (!glyph.shouldRepaint(glyph_)) return;
  glyph_ = glyph;
  update();
}

void RiseSetGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  glyph_.paint(painter, QSizeF(size()));
}

}  // namespace orvane::common::widgets
