/*
 * Keeps the pixels and optional depths that meshes are rasterised into. A frame calls begin, draws
 * through surface, reports its boxes with markDirty and ends with flush; pixels changed without
 * being marked are neither shown nor cleared.
 */
#include "viewfinder/scene/scene_raster_layer.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace orvane::viewfinder {

void SceneRasterLayer::begin(int width, int height, bool withDepth) {
  width = std::max(1, width);
  height = std::max(1, height);
  // At an unchanged size the picture and its dirty region are kept.
  if (image_.width() != width || image_.height() != height) {
    image_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    dirty_ = {};
  }
  if (withDepth) {
    depth_.assign(static_cast<std::size_t>(width) * height, 0.0f);
  } else {
    depth_.clear();
  }
  limit_ = {};
}

void SceneRasterLayer::clearDepth() { std::fill(depth_.begin(), depth_.end(), 0.0f); }

RasterSurface SceneRasterLayer::surface() {
  // The stride is counted in pixels, four bytes each.
  return {reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
          static_cast<int>(image_.bytesPerLine() / 4), depth_.empty() ? nullptr : depth_.data()};
}

// Cutting the box to the picture keeps the raw row writes in flush within bounds.
void SceneRasterLayer::markDirty(const QRect& box) { dirty_ = dirty_.united(box.intersected(image_.rect())); }

void SceneRasterLayer::flush(QPainter& painter) {
  if (dirty_.isEmpty()) return;
  painter.drawImage(dirty_.topLeft(), image_, dirty_);
  // QRect's bottom is the last row itself, hence `<=`.
  for (int y = dirty_.top(); y <= dirty_.bottom(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
    std::memset(row + dirty_.left(), 0, static_cast<std::size_t>(dirty_.width()) * 4);
  }
  dirty_ = {};
}

}  // namespace orvane::viewfinder
