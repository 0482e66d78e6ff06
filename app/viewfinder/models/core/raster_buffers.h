#pragma once

#include <cstdint>
#include <vector>

namespace orvane::viewfinder {

// A pixel box of the canvas, bounds inclusive; empty when maxRow < minRow or
// maxCol < minCol.
struct PixelBox {
  int minRow = 0;
  int maxRow = -1;
  int minCol = 0;
  int maxCol = -1;
  bool emptyRows() const { return maxRow < minRow; }
  bool empty() const { return maxRow < minRow || maxCol < minCol; }
};

// The memory of the software rasterizer, kept by the canvas it draws on and
// shared by the rasterizers of its paints (one at a time, since making one
// empties the queues): the primitives queued between two
// flushes (canvas pixels with their view depth in metres), the per-pixel
// planes over the part of the canvas they touch, the row scratch of the
// resolve and the rectangle batch. The planes hold reciprocal depths (1/z: a
// larger value is nearer). Lists only grow, so a paint allocates nothing once
// the frames have reached their size; a list's size is its capacity, and only
// the first regionWidth × regionHeight entries of a plane mean anything.
struct RasterBuffers {
  static constexpr int kBatchRectangles = 8192;
  static constexpr int kBatchPositionValues = 12 * kBatchRectangles;
  static constexpr int kBatchColourValues = 6 * kBatchRectangles;

  RasterBuffers();

  int regionLeft = 0;
  int regionTop = 0;
  int regionWidth = 0;
  int regionHeight = 0;
  // Nearest model surface; −∞ none, +∞ hidden by the terrain, else (owner 2)
  // the terrain's own reciprocal depth.
  std::vector<float> depth;
  // |∂(1/z)/∂x| + |∂(1/z)/∂y| of the triangle that set `depth`.
  std::vector<float> depthSlope;
  // 0 or 1: the occludable flag of the triangle that set `depth`; 2: terrain.
  std::vector<std::uint8_t> depthOwner;
  // Reciprocal of the nearest pushed-back terrain depth; −∞ none.
  std::vector<float> terrainDepth;
  // Weighted red, green and blue sums (three per pixel) and coverage weights.
  std::vector<float> colorSum;
  std::vector<float> coverage;

  std::vector<std::int32_t> rowColors;
  std::vector<std::int32_t> runStarts, runEnds, runColors;
  std::vector<std::int32_t> openStarts, openEnds, openColors, openTopRows;
  std::vector<std::int32_t> nextStarts, nextEnds, nextColors, nextTopRows;
  int openCount = 0;

  // Nine values per triangle: x0, y0, z0, x1, y1, z1, x2, y2, z2.
  std::vector<float> triangleVertices;
  std::vector<std::int32_t> triangleColors;
  std::vector<std::uint8_t> triangleOccludable;
  int triangleCount = 0;
  PixelBox occludableArea;
  // Largest vertex depth (m) of the occludable triangles since the last reset.
  double farthestOccludableDepth = 0;

  // Six values per segment; colour 0 is the default edge style.
  std::vector<float> segmentVertices;
  std::vector<std::int32_t> segmentColors;
  int segmentCount = 0;
  // x0, y0, x1, y1 of the visible pieces of default-style segments.
  std::vector<float> visibleRuns;

  std::vector<float> batchPositions;
  std::vector<std::int32_t> batchColors;

  // Union of the pixel boxes of the queued triangles and coloured segments.
  PixelBox frameBounds;

  // A new frame on a canvas of width × height pixels: empty queues and
  // occludable area, frame bounds above and below every real pixel.
  void beginFrame(int width, int height);
  // Widens the frame bounds; relies on beginFrame for the empty start.
  void unionFrameBounds(int minRow, int maxRow, int minCol, int maxCol);
  void unionOccludableArea(int minRow, int maxRow, int minCol, int maxCol);
  void resetOccludableArea();
  void queueTriangle(std::int32_t color, bool occludable, float x0, float y0, float z0, float x1, float y1, float z1,
                     float x2, float y2, float z2);
  void queueSegment(float x0, float y0, float z0, float x1, float y1, float z1, std::int32_t color = 0);
  // Sets the region from the frame bounds and clears the planes it reads;
  // false (nothing changed) when the bounds are empty.
  bool prepareFrameRegion();
  // `visibleRuns` holds at least `values`, keeping what it holds.
  void ensureRunCapacity(std::size_t values);
  void ensureBatchCapacity();

  std::size_t pixelIndex(int column, int row) const {
    return static_cast<std::size_t>(row - regionTop) * static_cast<std::size_t>(regionWidth) +
           static_cast<std::size_t>(column - regionLeft);
  }
};

}  // namespace orvane::viewfinder
