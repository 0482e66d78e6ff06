/*
 * Stands in for the real canvas so that tests can inspect what the rasterizer sends. Each triangle
 * call is counted in rectangles, reduced to bounding rectangles and painted into a pixel array,
 * while line calls are stored as they come. Tests then compare the recorded calls or look up
 * single pixels.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "viewfinder/models/core/raster_canvas.h"

namespace orvane::viewfinder {

// A canvas that records every call and paints the rectangles it is given
// into a picture of whole pixels (the rasterizer's rectangles never overlap
// within a flush, so painting replaces).
class RecordingCanvas : public RasterCanvas {
 public:
  struct Rectangle {
    float left, top, right, bottom;
    std::int32_t color;
  };
  struct LineCall {
    std::uint32_t color;
    std::vector<float> values;
  };

  // The default size of 0 by 0 still records calls but paints nothing, because no pixel passes the
  // bounds test.
  RecordingCanvas(int width = 0, int height = 0) : width_(width), height_(height), pixels(width * height, 0) {}

  void drawColouredTriangles(std::span<const float> positions, std::span<const std::int32_t> colours) override {
    triangleCalls.push_back(positions.size() / 12);
    // Twelve floats are six x, y vertices, the two triangles of one rectangle. The colour is read
    // from the first vertex only, so all six are taken to share it.
    for (std::size_t r = 0; r * 12 < positions.size(); ++r) {
      const float* p = positions.data() + 12 * r;
      Rectangle rect{p[0], p[1], p[0], p[1], colours[6 * r]};
      for (int k = 0; k < 6; ++k) {
        rect.left = std::min(rect.left, p[2 * k]);
        rect.right = std::max(rect.right, p[2 * k]);
        rect.top = std::min(rect.top, p[2 * k + 1]);
        rect.bottom = std::max(rect.bottom, p[2 * k + 1]);
      }
      rectangles.push_back(rect);
      // Right and bottom are exclusive: a rectangle from 33 to 43 paints columns 33 to 42.
      for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.bottom); ++y) {
        for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.right); ++x) {
          if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels[y * width_ + x] = static_cast<std::uint32_t>(rect.color);
        }
      }
    }
  }
  void drawLinePairs(std::span<const float> values, std::uint32_t color) override {
    // The values are copied because a span only views the caller's storage, which may be reused
    // after the call.
    lineCalls.push_back({color, std::vector<float>(values.begin(), values.end())});
  }

  // There is no bounds check, so x and y must lie inside the size given to the constructor.
  std::uint32_t pixel(int x, int y) const { return pixels[y * width_ + x]; }

  std::vector<std::size_t> triangleCalls;
  std::vector<Rectangle> rectangles;
  std::vector<LineCall> lineCalls;

 private:
  int width_;
  int height_;

 public:
  std::vector<std::uint32_t> pixels;
};

}  // namespace orvane::viewfinder
