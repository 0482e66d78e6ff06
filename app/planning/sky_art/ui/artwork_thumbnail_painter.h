#pragma once

#include <QImage>
#include <QRectF>
#include <optional>

class QPainter;

namespace orvane::planning {

// Draws a constellation's artwork fitted by its content bounds into a box:
// the content (the whole image when the bounds are unknown) scaled to fit
// with its aspect kept and centred; nothing without an image.
class ArtworkThumbnailPainter {
 public:
  // Takes a new image and bounds; true when the drawing changes (another
  // image object, or other bounds), so the view repaints.
  bool update(std::optional<QImage> image, std::optional<QRectF> bounds);
  void paint(QPainter& painter, const QRectF& box) const;

  const std::optional<QImage>& image() const { return image_; }
  const std::optional<QRectF>& bounds() const { return bounds_; }

 private:
  std::optional<QImage> image_;
  std::optional<QRectF> bounds_;
};

}  // namespace orvane::planning
