/*
 * Holds the latest picture with its content bounds, reports through update whether a repaint is
 * due, and paints the bounded part centred in a box.
 */
#include "planning/sky_art/ui/artwork_thumbnail_painter.h"

#include <QPainter>
#include <algorithm>

namespace orvane::planning {

bool ArtworkThumbnailPainter::update(std::optional<QImage> image, std::optional<QRectF> bounds) {
  // The same decoded image keeps its cache key, so a rebuild that finds the
  // same picture repaints nothing.
  const bool sameImage = image.has_value() == image_.has_value() && (!image || image->cacheKey() == image_->cacheKey());
  if (sameImage && bounds == bounds_) return false;
  image_ = std::move(image);
  bounds_ = bounds;
  return true;
}

void ArtworkThumbnailPainter::paint(QPainter& painter, const QRectF& box) const {
  if (!image_ || image_->isNull() || box.isEmpty()) return;
  // Bounds reaching past the picture are cut to it.
  const QRectF source = (bounds_ ? *bounds_ : QRectF(image_->rect())).intersected(QRectF(image_->rect()));
  if (source.isEmpty()) return;
  // The smaller ratio keeps the whole source inside the box: 200 x 100 in a 100 x 100 box gives
  // 0.5, so a 100 x 50 target with 25 left above and below.
  const double scale = std::min(box.width() / source.width(), box.height() / source.height());
  const QSizeF size(source.width() * scale, source.height() * scale);
  const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, *image_, source);
  painter.restore();
}

}  // namespace orvane::planning
