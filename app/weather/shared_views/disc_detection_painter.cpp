#include "weather/shared_views/disc_detection_painter.h"

#include <QPen>

namespace orvane::weather {

void DiscDetectionPainter::paint(QPainter& painter, const QSizeF& size) const {
  const auto rect = discDetectionRect(size.width(), size.height(), aspect, discBox);
  if (!rect) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0xFF, 0xC2, 0x47), 3));
  painter.drawEllipse(QRectF(QPointF(rect->left, rect->top), QPointF(rect->right, rect->bottom)));
  painter.restore();
}

bool DiscDetectionPainter::shouldRepaint(const DiscDetectionPainter& old) const {
  return aspect != old.aspect || discBox.left != old.discBox.left || discBox.top != old.discBox.top ||
         discBox.right != old.discBox.right || discBox.bottom != old.discBox.bottom;
}

}  // namespace orvane::weather
