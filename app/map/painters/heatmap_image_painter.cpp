/*
 * Draws one image scaled smoothly to fill the given size, and draws nothing while the image is
 * null.
 */
#include "map/painters/heatmap_image_painter.h"

#include <QPainter>

namespace orvane::map {

void HeatmapImagePainter::paint(QPainter& painter, QSizeF size) const {
  if (image.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), size), image, QRectF(0, 0, image.width(), image.height()));
  painter.restore();
}

}  // namespace orvane::map
