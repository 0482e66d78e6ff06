#include "common/widgets/controls/box_decoration.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace orvane::common::inline widgets {

QBrush BoxDecoration::fillBrush() const {
  if (gradient.style() != Qt::NoBrush) return gradient;
  return color.isValid() ? QBrush(color) : QBrush(Qt::transparent);
}

QColor withOpacity(const QColor& color, double opacity) {
  QColor c = color;
  c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return c;
}

QColor blendOver(const QColor& top, const QColor& bottom) {
  const double a = top.alphaF();
  auto mix = [a](int t, int b) { return static_cast<int>(b + (t - b) * a + 0.5); };
  return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()),
                bottom.alpha());
}

void paintBorderedBox(QPainter& painter, const QRect& rect, const QBrush& fill, const QColor& border, double radius) {
  painter.setPen(QPen(border, 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace orvane::common::widgets
