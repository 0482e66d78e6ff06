#pragma once

#include "viewfinder/models/core/raster_canvas.h"

class QPainter;

namespace orvane::viewfinder {

// The software rasterizer's drawing on a paint call's canvas: its rectangles
// filled in their own colours, its lines as anti-aliased hairlines of one
// pixel with butt caps.
class PainterRasterCanvas : public RasterCanvas {
 public:
  explicit PainterRasterCanvas(QPainter& painter) : painter_(painter) {}
  void drawColouredTriangles(std::span<const float> positions, std::span<const std::int32_t> colours) override;
  void drawLinePairs(std::span<const float> values, std::uint32_t colour) override;

 private:
  QPainter& painter_;
};

}  // namespace orvane::viewfinder
