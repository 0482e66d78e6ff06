#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "viewfinder/models/core/raster_buffers.h"
#include "viewfinder/models/core/raster_canvas.h"

namespace orvane::viewfinder {

// The visible pieces of the queued segments of one flush: default-style
// pieces in the buffers' `visibleRuns`, coloured ones grouped by colour in the
// order the colours first appear.
class VisibleRunCollector {
 public:
  explicit VisibleRunCollector(RasterBuffers& buffers) : buffers_(buffers) {}
  // One piece from (xa, ya) to (xb, yb); colour 0 is the default style.
  void collectVisibleRun(std::int32_t color, float xa, float ya, float xb, float yb);
  std::size_t runValues() const { return runValues_; }
  const std::vector<std::pair<std::int32_t, std::vector<float>>>& colourGroups() const { return groups_; }

 private:
  RasterBuffers& buffers_;
  std::size_t runValues_ = 0;
  std::vector<std::pair<std::int32_t, std::vector<float>>> groups_;
};

// Samples every queued segment about once per pixel against the depth plane
// and draws its visible pieces: the default-style ones in one call, then one
// call per colour. Nothing when no segment is queued.
void drawEdgeLines(RasterBuffers& buffers, RasterCanvas& canvas);

}  // namespace orvane::viewfinder
