/*
 * Checks triangles and lines, queues them in the shared buffers and draws them together. The add
 * methods drop what cannot be drawn and, for triangles and coloured lines, widen the frame bounds;
 * flushFrame derives the region from those bounds and runs the passes over it in a fixed order.
 * The two settings act at different times: the occludable flag is stored with each triangle as it
 * is queued, while the terrain is read at the flush.
 */
#include "viewfinder/models/core/software_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "viewfinder/models/core/edge_line_pass.h"
#include "viewfinder/models/core/rectangle_resolve.h"
#include "viewfinder/models/core/triangle_depth_passes.h"

namespace orvane::viewfinder {

namespace {

// Rounds up so that a partly covered last pixel counts: 799.2 gives 800, and a size of 0 gives 1.
int canvasExtent(double size) { return std::max(1, static_cast<int>(std::ceil(size))); }

}  // namespace

bool isRasterVertexValid(double x, double y, double z) {
  // Vertices are stored as float later on, which below 32768 still resolves steps of 1/512 pixel
  // or finer.
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::abs(x) <= kMaxRasterCoordinate &&
         std::abs(y) <= kMaxRasterCoordinate;
}

SoftwareRasterizer::SoftwareRasterizer(RasterCanvas& canvas, double width, double height, RasterBuffers& buffers)
    : canvas_(canvas), canvasWidth_(canvasExtent(width)), canvasHeight_(canvasExtent(height)), buffers_(buffers) {
  buffers_.beginFrame(canvasWidth_, canvasHeight_);
}

bool SoftwareRasterizer::pixelBox(double minX, double maxX, double minY, double maxY, PixelBox& box) const {
  const int w = canvasWidth_, h = canvasHeight_;
  // A range that just touches 0 counts as on the canvas, one that starts at w or h does not. On
  // false the box is left as it was.
  if (maxY < 0 || minY >= h || maxX < 0 || minX >= w) return false;
  box.minRow = minY >= 0 ? static_cast<int>(std::floor(minY)) : 0;
  box.maxRow = maxY >= h ? h - 1 : static_cast<int>(std::ceil(maxY));
  box.minCol = minX >= 0 ? static_cast<int>(std::floor(minX)) : 0;
  box.maxCol = maxX >= w ? w - 1 : static_cast<int>(std::ceil(maxX));
  return true;
}

void SoftwareRasterizer::addTriangle(std::int32_t color, double x0, double y0, double z0, double x1, double y1,
                                     double z1, double x2, double y2, double z2) {
  if (!isRasterVertexValid(x0, y0, z0) || !isRasterVertexValid(x1, y1, z1) || !isRasterVertexValid(x2, y2, z2)) return;
  if (!(z0 > 0) || !(z1 > 0) || !(z2 > 0)) return;
  // Both windings are kept: back faces are the caller's to remove.
  const double doubledArea = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2);
  // For corners (0, 0), (4, 0) and (0, 3) the value is 12, twice the area of 6. Its sign depends
  // only on the winding, so the threshold looks at the magnitude.
  if (doubledArea == 0 || std::abs(doubledArea) < 1e-6) return;
  PixelBox box;
  if (!pixelBox(std::min({x0, x1, x2}), std::max({x0, x1, x2}), std::min({y0, y1, y2}), std::max({y0, y1, y2}), box)) {
    return;
  }
  // The bounds grow only after every check has passed, so a dropped triangle does not enlarge the
  // region to be cleared and resolved.
  buffers_.unionFrameBounds(box.minRow, box.maxRow, box.minCol, box.maxCol);
  buffers_.queueTriangle(color, occludable_, static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(z0),
                         static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1), static_cast<float>(x2),
                         static_cast<float>(y2), static_cast<float>(z2));
}

void SoftwareRasterizer::addEdgeSegment(double x0, double y0, double z0, double x1, double y1, double z1) {
  if (!isRasterVertexValid(x0, y0, z0) || !isRasterVertexValid(x1, y1, z1)) return;
  if (!(z0 > 0) || !(z1 > 0)) return;
  // The colour stays at its default of 0, which marks the default style. No canvas test is made
  // here, so lines wholly off the canvas are queued too.
  buffers_.queueSegment(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(z0), static_cast<float>(x1),
                        static_cast<float>(y1), static_cast<float>(z1));
}

void SoftwareRasterizer::addColoredSegment(std::int32_t color, double x0, double y0, double z0, double x1, double y1,
                                           double z1) {
  if (!isRasterVertexValid(x0, y0, z0) || !isRasterVertexValid(x1, y1, z1)) return;
  // An alpha above 0 also means that the colour is not 0, so this line cannot be mistaken for a
  // default-style edge.
  if (!(z0 > 0) || !(z1 > 0) || (static_cast<std::uint32_t>(color) >> 24) == 0) return;
  PixelBox box;
  if (!pixelBox(std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1), box)) return;
  buffers_.unionFrameBounds(box.minRow, box.maxRow, box.minCol, box.maxCol);
  buffers_.queueSegment(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(z0), static_cast<float>(x1),
                        static_cast<float>(y1), static_cast<float>(z1), color);
}

void SoftwareRasterizer::markOccludableArea(double left, double top, double right, double bottom) {
  PixelBox box;
  // A box off the canvas leaves the area unchanged. While the area is empty, prepareFrameRegion
  // does not clear the two planes of the occlusion pass.
  if (!pixelBox(left, right, top, bottom, box)) return;
  buffers_.unionOccludableArea(box.minRow, box.maxRow, box.minCol, box.maxCol);
}

void SoftwareRasterizer::flushFrame() {
  // With nothing queued, an area marked so far is kept for the next flush.
  if (buffers_.triangleCount == 0 && buffers_.segmentCount == 0) return;
  if (!buffers_.prepareFrameRegion()) {
    // Only default-style edges were queued: they wait for triangles.
    buffers_.resetOccludableArea();
    return;
  }
  // The planes must be sized and cleared before these passes. The resolve reads the finished
  // colour sums and coverage, and the edge lines follow it so that they lie over the filled
  // rectangles.
  rasterizeDepthPass(buffers_);
  rasterizeTerrainOcclusion(buffers_, terrainOccluders_);
  rasterizeCoveragePass(buffers_);
  resolveToRectangles(buffers_, canvas_);
  drawEdgeLines(buffers_, canvas_);
  buffers_.triangleCount = 0;
  buffers_.segmentCount = 0;
  buffers_.resetOccludableArea();
}

}  // namespace orvane::viewfinder
