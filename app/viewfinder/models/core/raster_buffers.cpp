/*
 * Manages the queues and per-pixel planes that the rasterizer's passes share, and how their memory
 * grows. beginFrame empties the queues and bounds, the queue and union calls then record
 * primitives and the pixels they may touch, and prepareFrameRegion turns the gathered bounds into
 * a region with cleared planes. Queue lists keep their contents when they grow, while planes and
 * row scratch start afresh. How much of a list is in use follows from the counts and the region
 * size, not from the list's own size.
 */
#include "viewfinder/models/core/raster_buffers.h"

#include <algorithm>
#include <limits>

namespace orvane::viewfinder {

namespace {

// Minus infinity lies below every finite reciprocal depth, so an untouched pixel counts as farther
// away than any surface.
constexpr float kNone = -std::numeric_limits<float>::infinity();
constexpr int kInitialTriangles = 2048;
constexpr int kInitialSegments = 1024;

// Doubles a list and keeps its entries. The minimum of 1 lets an empty list grow too, since twice
// 0 would stay 0.
template <typename T>
void doubleKeeping(std::vector<T>& list) {
  list.resize(std::max<std::size_t>(1, list.size() * 2));
}

}  // namespace

RasterBuffers::RasterBuffers()
    : triangleVertices(9 * kInitialTriangles),
      triangleColors(kInitialTriangles),
      triangleOccludable(kInitialTriangles),
      segmentVertices(6 * kInitialSegments),
      segmentColors(kInitialSegments),
      visibleRuns(4 * kInitialSegments) {}

void RasterBuffers::beginFrame(int width, int height) {
  triangleCount = 0;
  segmentCount = 0;
  resetOccludableArea();
  openCount = 0;
  // The bounds start inverted so that the first box sets both ends: on a canvas of 600 rows,
  // minRow goes from 600 to min(600, 40) = 40 and maxRow from -1 to the box's own last row.
  frameBounds = {height, -1, width, -1};
}

void RasterBuffers::unionFrameBounds(int minRow, int maxRow, int minCol, int maxCol) {
  frameBounds.minRow = std::min(frameBounds.minRow, minRow);
  frameBounds.maxRow = std::max(frameBounds.maxRow, maxRow);
  frameBounds.minCol = std::min(frameBounds.minCol, minCol);
  frameBounds.maxCol = std::max(frameBounds.maxCol, maxCol);
}

void RasterBuffers::unionOccludableArea(int minRow, int maxRow, int minCol, int maxCol) {
  // An empty area has minRow and minCol 0, which a plain minimum would keep: rows 40 to 60 would
  // turn into 0 to 60. The first box is therefore copied whole.
  if (occludableArea.emptyRows()) {
    occludableArea = {minRow, maxRow, minCol, maxCol};
    return;
  }
  occludableArea.minRow = std::min(occludableArea.minRow, minRow);
  occludableArea.maxRow = std::max(occludableArea.maxRow, maxRow);
  occludableArea.minCol = std::min(occludableArea.minCol, minCol);
  occludableArea.maxCol = std::max(occludableArea.maxCol, maxCol);
}

void RasterBuffers::resetOccludableArea() {
  occludableArea = {0, -1, 0, -1};
  farthestOccludableDepth = 0;
}

void RasterBuffers::queueTriangle(std::int32_t color, bool occludable, float x0, float y0, float z0, float x1, float y1,
                                  float z1, float x2, float y2, float z2) {
  // The vertex list decides for all three lists, which double together and so keep room for the
  // same number of triangles: the 2049th triangle raises it from 2048 to 4096. This has to happen
  // before the pointer v is taken, because a resize may move the storage.
  if (9 * static_cast<std::size_t>(triangleCount + 1) > triangleVertices.size()) {
    doubleKeeping(triangleVertices);
    doubleKeeping(triangleColors);
    doubleKeeping(triangleOccludable);
  }
  triangleOccludable[triangleCount] = occludable ? 1 : 0;
  if (occludable)
    farthestOccludableDepth = std::max(farthestOccludableDepth, static_cast<double>(std::max({z0, z1, z2})));
  float* v = triangleVertices.data() + 9 * static_cast<std::size_t>(triangleCount);
  v[0] = x0, v[1] = y0, v[2] = z0, v[3] = x1, v[4] = y1, v[5] = z1, v[6] = x2, v[7] = y2, v[8] = z2;
  triangleColors[triangleCount] = color;
  ++triangleCount;
}

void RasterBuffers::queueSegment(float x0, float y0, float z0, float x1, float y1, float z1, std::int32_t color) {
  if (6 * static_cast<std::size_t>(segmentCount + 1) > segmentVertices.size()) {
    doubleKeeping(segmentVertices);
    doubleKeeping(segmentColors);
  }
  segmentColors[segmentCount] = color;
  float* v = segmentVertices.data() + 6 * static_cast<std::size_t>(segmentCount);
  v[0] = x0, v[1] = y0, v[2] = z0, v[3] = x1, v[4] = y1, v[5] = z1;
  ++segmentCount;
}

bool RasterBuffers::prepareFrameRegion() {
  if (frameBounds.empty()) return false;
  regionLeft = frameBounds.minCol;
  regionTop = frameBounds.minRow;
  // Bounds are inclusive, hence the + 1: columns 10 to 14 make a width of 5.
  regionWidth = frameBounds.maxCol - frameBounds.minCol + 1;
  regionHeight = frameBounds.maxRow - frameBounds.minRow + 1;
  const std::size_t n = static_cast<std::size_t>(regionWidth) * static_cast<std::size_t>(regionHeight);
  // The size of depth answers for all six planes, as they are allocated together. Half as much
  // again is added, so a region of 1000 pixels gets room for 1500 and a slightly larger one later
  // needs no new memory.
  if (depth.size() < n) {
    // Planes are replaced, not grown: every flush clears what it reads.
    const std::size_t capacity = n + n / 2;
    depth = std::vector<float>(capacity);
    depthSlope = std::vector<float>(capacity);
    depthOwner = std::vector<std::uint8_t>(capacity);
    terrainDepth = std::vector<float>(capacity);
    colorSum = std::vector<float>(3 * capacity);
    coverage = std::vector<float>(capacity);
  }
  std::fill_n(depth.begin(), n, kNone);
  std::fill_n(depthSlope.begin(), n, 0.0f);
  std::fill_n(coverage.begin(), n, 0.0f);
  std::fill_n(colorSum.begin(), 3 * n, 0.0f);
  if (!occludableArea.emptyRows()) {
    // Only the occlusion pass reads these, and it runs only with an area.
    std::fill_n(depthOwner.begin(), n, std::uint8_t{0});
    std::fill_n(terrainDepth.begin(), n, kNone);
  }
  const auto width = static_cast<std::size_t>(regionWidth);
  // The run, open and next lists are replaced as a set and stay equally long, so the resolve can
  // swap open with next. A row cannot hold more runs than it has pixels.
  if (rowColors.size() < width) {
    rowColors = std::vector<std::int32_t>(width);
    for (auto* list : {&runStarts, &runEnds, &runColors, &openStarts, &openEnds, &openColors, &openTopRows, &nextStarts,
                       &nextEnds, &nextColors, &nextTopRows}) {
      *list = std::vector<std::int32_t>(width + 2);
    }
  }
  return true;
}

void RasterBuffers::ensureRunCapacity(std::size_t values) {
  if (visibleRuns.size() < values) visibleRuns.resize(values + values / 2);
}

void RasterBuffers::ensureBatchCapacity() {
  // Both batch lists are made in the same step, so the size of the colour list answers for both
  // and later calls do nothing.
  if (batchColors.size() < static_cast<std::size_t>(kBatchColourValues)) {
    batchPositions = std::vector<float>(kBatchPositionValues);
    batchColors = std::vector<std::int32_t>(kBatchColourValues);
  }
}

}  // namespace orvane::viewfinder
