/*
 * Checks the storage behind the rasterizer: growing queues of triangles and segments, the pixel
 * boxes that bound a frame, and the per-pixel planes sized from those boxes. A frame runs in a
 * fixed order: beginFrame empties the queues and boxes, queue and union calls fill them, and
 * prepareFrameRegion turns the frame bounds into a region and clears its planes. The tests drive
 * these steps by hand and read the public fields directly, so they pin exact capacities and
 * layouts as well as results.
 */
#include "viewfinder/models/core/raster_buffers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

// Rows come before columns, and both ends are inclusive: rows 20 to 119 make a region 100 high. A
// maximum below its minimum, as in 0, -1, means an empty box.
void expectBox(const PixelBox& box, int minRow, int maxRow, int minCol, int maxCol) {
  EXPECT_EQ(box.minRow, minRow);
  EXPECT_EQ(box.maxRow, maxRow);
  EXPECT_EQ(box.minCol, minCol);
  EXPECT_EQ(box.maxCol, maxCol);
}

TEST(RasterBuffersTest, StartsWithEmptyQueuesOfTheirFirstCapacity) {
  const RasterBuffers b;
  EXPECT_EQ(b.regionWidth, 0);
  EXPECT_EQ(b.regionHeight, 0);
  EXPECT_EQ(b.triangleCount, 0);
  EXPECT_EQ(b.segmentCount, 0);
  EXPECT_EQ(b.openCount, 0);
  expectBox(b.occludableArea, 0, -1, 0, -1);
  expectBox(b.frameBounds, 0, -1, 0, -1);
  EXPECT_EQ(b.farthestOccludableDepth, 0);
  EXPECT_TRUE(b.depth.empty());
  EXPECT_TRUE(b.colorSum.empty());
  EXPECT_TRUE(b.rowColors.empty());
  EXPECT_TRUE(b.batchPositions.empty());
  // Vertices take nine floats per triangle and six per segment, so 18432 is 2048 * 9 and 6144 is
  // 1024 * 6. The vertex and colour arrays must keep these ratios or one queue would run out
  // before its partner.
  EXPECT_EQ(b.triangleVertices.size(), 18432u);
  EXPECT_EQ(b.triangleColors.size(), 2048u);
  EXPECT_EQ(b.triangleOccludable.size(), 2048u);
  EXPECT_EQ(b.segmentVertices.size(), 6144u);
  EXPECT_EQ(b.segmentColors.size(), 1024u);
  EXPECT_EQ(b.visibleRuns.size(), 4096u);
}

TEST(RasterBuffersTest, BeginFrameEmptiesTheQueuesAndSetsBoundsOutsideEveryPixel) {
  RasterBuffers b;
  b.queueTriangle(1, true, 0, 0, 5, 1, 0, 5, 0, 1, 9);
  b.queueSegment(0, 0, 1, 1, 1, 1);
  b.unionOccludableArea(1, 2, 3, 4);
  b.openCount = 3;
  b.beginFrame(640, 480);
  EXPECT_EQ(b.triangleCount, 0);
  EXPECT_EQ(b.segmentCount, 0);
  EXPECT_EQ(b.openCount, 0);
  EXPECT_EQ(b.farthestOccludableDepth, 0);
  expectBox(b.occludableArea, 0, -1, 0, -1);
  // Minimums start at the canvas size and maximums at -1, so a plain min and max union needs no
  // special case for the first box: min(480, 10) is 10 and max(-1, 20) is 20.
  expectBox(b.frameBounds, 480, -1, 640, -1);
  b.unionFrameBounds(10, 20, 30, 40);
  expectBox(b.frameBounds, 10, 20, 30, 40);
  b.unionFrameBounds(15, 25, 5, 35);
  expectBox(b.frameBounds, 10, 25, 5, 40);
}

// The empty occludable area is 0, -1, not a box outside every pixel, so the first union has to
// replace it. Taking minimums against it would leave minRow at 0 instead of 50.
TEST(RasterBuffersTest, OccludableAreaIsReplacedWhenEmptyAndWidenedOtherwise) {
  RasterBuffers b;
  b.unionOccludableArea(50, 60, 70, 80);
  expectBox(b.occludableArea, 50, 60, 70, 80);
  b.unionOccludableArea(55, 90, 10, 75);
  expectBox(b.occludableArea, 50, 90, 10, 80);
  b.resetOccludableArea();
  b.unionOccludableArea(100, 101, 102, 103);
  expectBox(b.occludableArea, 100, 101, 102, 103);
}

TEST(RasterBuffersTest, OnlyOccludableTrianglesRaiseTheFarthestDepth) {
  RasterBuffers b;
  b.queueTriangle(1, false, 0, 0, 900, 1, 0, 900, 0, 1, 900);
  EXPECT_EQ(b.farthestOccludableDepth, 0);
  // The depth kept is the largest of the three vertices, here the second one, and it only rises:
  // the later triangle with depths up to 30 leaves it at 70.
  b.queueTriangle(1, true, 0, 0, 40, 1, 0, 70, 0, 1, 55);
  EXPECT_EQ(b.farthestOccludableDepth, 70);
  b.queueTriangle(1, true, 0, 0, 10, 1, 0, 20, 0, 1, 30);
  EXPECT_EQ(b.farthestOccludableDepth, 70);
  EXPECT_EQ(b.triangleOccludable[0], 0);
  EXPECT_EQ(b.triangleOccludable[1], 1);
}

TEST(RasterBuffersTest, QueuesDoubleWithTheirContentsWhenFull) {
  RasterBuffers b;
  // One triangle more than the first capacity of 2048 forces a single doubling. Indices 0, 1000
  // and 2047 were written before the growth and must survive it, while 2048 is the first written
  // after it.
  for (int t = 0; t < 2049; ++t) {
    const auto f = static_cast<float>(t);
    b.queueTriangle(t, t % 2 == 0, f, f + 1, f + 2, f + 3, f + 4, f + 5, f + 6, f + 7, f + 8);
  }
  EXPECT_EQ(b.triangleCount, 2049);
  EXPECT_EQ(b.triangleVertices.size(), 36864u);
  EXPECT_EQ(b.triangleColors.size(), 4096u);
  EXPECT_EQ(b.triangleOccludable.size(), 4096u);
  for (int t : {0, 1000, 2047, 2048}) {
    EXPECT_EQ(b.triangleColors[t], t);
    EXPECT_EQ(b.triangleOccludable[t], t % 2 == 0 ? 1 : 0);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(b.triangleVertices[9 * t + k], static_cast<float>(t + k));
  }
  // Segment 1024 is the first beyond the initial capacity. Segment 1023 starts at float 6 * 1023
  // and was stored before the arrays doubled.
  for (int s = 0; s < 1025; ++s) b.queueSegment(static_cast<float>(s), 0, 1, 0, 0, 1, s);
  EXPECT_EQ(b.segmentVertices.size(), 12288u);
  EXPECT_EQ(b.segmentColors.size(), 2048u);
  EXPECT_EQ(b.segmentVertices[6 * 1023], 1023.0f);
  EXPECT_EQ(b.segmentColors[1024], 1024);
}

TEST(RasterBuffersTest, EmptyBoundsPrepareNothing) {
  RasterBuffers b;
  b.beginFrame(100, 100);
  EXPECT_FALSE(b.prepareFrameRegion());
  EXPECT_TRUE(b.depth.empty());
  EXPECT_EQ(b.regionWidth, 0);
  // Rows present, columns empty.
  b.unionFrameBounds(5, 6, 100, -1);
  // Both directions must hold at least one pixel. Here minCol is still 100 and maxCol still -1, so
  // rows 5 to 6 alone make no region.
  EXPECT_FALSE(b.prepareFrameRegion());
}

// A plane that is too small is given one and a half times the pixels needed: 10 * 10 gives 150 and
// 100 * 100 gives 15000. The last region needs only 2500, so nothing is reallocated and the sizes
// stay.
TEST(RasterBuffersTest, PlanesGrowByHalfAgainAndAreKeptForSmallerRegions) {
  RasterBuffers b;
  b.beginFrame(200, 200);
  b.unionFrameBounds(0, 9, 0, 9);
  ASSERT_TRUE(b.prepareFrameRegion());
  EXPECT_EQ(b.depth.size(), 150u);
  b.beginFrame(200, 200);
  b.unionFrameBounds(20, 119, 30, 129);
  ASSERT_TRUE(b.prepareFrameRegion());
  EXPECT_EQ(b.regionLeft, 30);
  EXPECT_EQ(b.regionTop, 20);
  EXPECT_EQ(b.regionWidth, 100);
  EXPECT_EQ(b.regionHeight, 100);
  for (const auto* plane : {&b.depth, &b.depthSlope, &b.terrainDepth, &b.coverage}) EXPECT_EQ(plane->size(), 15000u);
  EXPECT_EQ(b.depthOwner.size(), 15000u);
  EXPECT_EQ(b.colorSum.size(), 45000u);
  // Row arrays follow the region width without the extra half: 100 colours, and two more entries
  // than columns in openStarts and nextTopRows.
  EXPECT_EQ(b.rowColors.size(), 100u);
  EXPECT_EQ(b.openStarts.size(), 102u);
  EXPECT_EQ(b.nextTopRows.size(), 102u);
  // pixelIndex takes canvas coordinates, column first, and subtracts the region's origin. (31, 21)
  // is one row down and one column in, so 1 * 100 + 1 = 101.
  EXPECT_EQ(b.pixelIndex(30, 20), 0u);
  EXPECT_EQ(b.pixelIndex(31, 21), 101u);
  b.beginFrame(200, 200);
  b.unionFrameBounds(0, 49, 0, 49);
  ASSERT_TRUE(b.prepareFrameRegion());
  EXPECT_EQ(b.depth.size(), 15000u);
  EXPECT_EQ(b.rowColors.size(), 100u);
}

TEST(RasterBuffersTest, PreparingClearsWhatTheFrameReadsAndOwnersOnlyWithAnOccludableArea) {
  RasterBuffers b;
  b.beginFrame(10, 10);
  b.unionFrameBounds(0, 3, 0, 3);
  b.unionOccludableArea(0, 3, 0, 3);
  ASSERT_TRUE(b.prepareFrameRegion());
  // Every pixel of the 4 by 4 region is dirtied, so a value read later at the last pixel, index
  // 15, or at its first colour component, 45, shows whether the clear reached the end.
  for (std::size_t i = 0; i < 16; ++i) {
    b.depth[i] = 1;
    b.depthSlope[i] = 1;
    b.coverage[i] = 1;
    b.colorSum[3 * i] = 1;
    b.depthOwner[i] = 2;
    b.terrainDepth[i] = 0.5f;
  }
  // A frame without an occludable area leaves owners and terrain depths.
  b.beginFrame(10, 10);
  b.unionFrameBounds(0, 3, 0, 3);
  ASSERT_TRUE(b.prepareFrameRegion());
  // Negative infinity marks a pixel without a depth, since no finite value lies below it.
  const float none = -std::numeric_limits<float>::infinity();
  EXPECT_EQ(b.depth[15], none);
  EXPECT_EQ(b.depthSlope[15], 0);
  EXPECT_EQ(b.coverage[15], 0);
  EXPECT_EQ(b.colorSum[45], 0);
  EXPECT_EQ(b.depthOwner[15], 2);
  EXPECT_EQ(b.terrainDepth[15], 0.5f);
  // With one they are cleared as well.
  b.beginFrame(10, 10);
  b.unionFrameBounds(0, 3, 0, 3);
  // The area is the single pixel (1, 1), yet pixel 15 at (3, 3) is cleared too: the area decides
  // whether owners and terrain depths are cleared, not which pixels are.
  b.unionOccludableArea(1, 1, 1, 1);
  ASSERT_TRUE(b.prepareFrameRegion());
  EXPECT_EQ(b.depthOwner[15], 0);
  EXPECT_EQ(b.terrainDepth[15], none);
}

TEST(RasterBuffersTest, RunAndBatchCapacityGrowKeepingWhatTheyHold) {
  RasterBuffers b;
  b.visibleRuns[4095] = 7;
  b.ensureRunCapacity(4000);
  EXPECT_EQ(b.visibleRuns.size(), 4096u);
  // 4000 runs fit in the existing 4096, but 5000 do not, and the new size is 5000 * 1.5 = 7500.
  // The value in the last old slot has to be carried over.
  b.ensureRunCapacity(5000);
  EXPECT_EQ(b.visibleRuns.size(), 7500u);
  EXPECT_EQ(b.visibleRuns[4095], 7);
  b.ensureBatchCapacity();
  // Room for 8192 rectangles, each drawn as six vertices: twelve position floats and six colours
  // apiece.
  EXPECT_EQ(b.batchPositions.size(), 98304u);
  EXPECT_EQ(b.batchColors.size(), 49152u);
}

}  // namespace
}  // namespace orvane::viewfinder
