#pragma once

#include <cstddef>
#include <cstdint>

#include "viewfinder/models/core/raster_buffers.h"
#include "viewfinder/models/core/raster_canvas.h"

namespace orvane::viewfinder {

// Pixels whose coverage is at most this stay transparent.
inline constexpr float kMinResolvedCoverage = 0.004f;

// The ARGB colour of one pixel from its colour sums and coverage w (> 0):
// channels the weighted mean, alpha round(w × 255) kept to 1..255.
std::int32_t resolvePixelColor(const RasterBuffers& buffers, std::size_t pixel, double w);

// The rectangle batch of one resolve: rectangles of one colour in whole
// canvas pixels, drawn as coloured triangle lists of at most 8192.
class RectangleBatch {
 public:
  RectangleBatch(RasterBuffers& buffers, RasterCanvas& canvas);
  // Columns and rows are region-relative and inclusive.
  void emitRectangle(int startCol, int endCol, int topRow, int bottomRow, std::int32_t color);
  // Draws the batch (nothing when empty) and empties it.
  void flushVertexBatch();

 private:
  RasterBuffers& buffers_;
  RasterCanvas& canvas_;
  int count_ = 0;
};

// Turns the region's coverage into colours, merges runs of equal colour over
// the rows into rectangles and draws them.
void resolveToRectangles(RasterBuffers& buffers, RasterCanvas& canvas);

}  // namespace orvane::viewfinder
