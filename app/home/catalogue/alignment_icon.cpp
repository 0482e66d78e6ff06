#include "home/catalogue/alignment_icon.h"

#include <QPainter>
#include <QPen>

#include "platform/ui/material_icons.h"

namespace orvane::home {

void paintAlignmentIcon(QPainter& painter, const QColor& colour, double edge) {
  painter.save();
  const QRectF square(0, 0, edge, edge);
  painter.setClipRect(square, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing);
  // The icon font has one style per glyph: it stands for landscape_outlined.
  platform::ui::paintMaterialIcon(painter, square, "landscape", colour, edge);

  // The disc's stroke lies inside its 0.28 x edge box.
  const double diameter = 0.28 * edge;
  const double stroke = 0.075 * edge;
  painter.setPen(QPen(colour, stroke));
  painter.setBrush(Qt::NoBrush);
  const QRectF box(0.18 * edge, 0, diameter, diameter);
  painter.drawEllipse(box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
  painter.restore();
}

}  // namespace orvane::home
