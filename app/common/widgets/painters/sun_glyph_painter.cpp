#include "common/widgets/painters/sun_glyph_painter.h"

#include <QPainter>
#include <QRadialGradient>

namespace orvane::common::inline widgets {

void SunGlyphPainter::paint(QPainter& painter, QSizeF size) const {
  const double radius = radiusFraction * size.width();
  if (!(radius > 0)) return;
  const QPointF centre(size.width() / 2, size.height() / 2);
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0, inner);
  gradient.setColorAt(1, outer);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

}  // namespace orvane::common::widgets
