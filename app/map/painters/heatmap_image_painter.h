#pragma once

#include <QImage>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// Draws a popularity heat-map image rendered by its layer stretched over the
// whole map view (the aspect ratio is not kept).
struct HeatmapImagePainter {
  QImage image;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const HeatmapImagePainter& old) const { return image.cacheKey() != old.image.cacheKey(); }
};

}  // namespace orvane::map
