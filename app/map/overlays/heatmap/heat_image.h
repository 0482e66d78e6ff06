#pragma once

#include <QImage>
#include <QSizeF>

#include <vector>

#include <qcoro/qcorotask.h>

#include "map/overlays/heatmap/core/heat_raster.h"

class QPainter;

namespace orvane::map {

// The image of a rendered raster: one pixel per grid cell, premultiplied RGBA.
QImage heatImageFromRaster(const HeatRaster& raster);

// Renders the samples for an overlay of `size` (logical pixels) in a
// background job ("heatmap-render") and answers the grid's image, which the
// caller owns.
QCoro::Task<QImage> renderHeatImage(QSizeF size, std::vector<HeatSample> samples, double pixelRatio);

// Draws a whole heat image over the overlay's area with smooth scaling; a
// different image means a repaint.
class HeatImagePainter {
 public:
  explicit HeatImagePainter(QImage image) : image_(std::move(image)) {}
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const HeatImagePainter& previous) const { return image_.cacheKey() != previous.image_.cacheKey(); }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace orvane::map
