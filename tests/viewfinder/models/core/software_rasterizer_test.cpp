/*
 * Checks the rasterizer from queueing to drawing. Add calls validate vertices, reject what cannot
 * show, widen the frame bounds and store the rest in shared buffers; flushFrame then prepares the
 * region, draws to the canvas and empties the queues. Most of the tests look at the buffers
 * between these two stages, since rejected input leaves its trace there and not on the canvas.
 * Constructing a rasterizer begins a frame, so it resets whatever the buffers held.
 */
#include "viewfinder/models/core/software_rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "raster_test_canvas.h"

namespace orvane::viewfinder {
namespace {

// Alpha is the top byte, so opaque red exceeds the signed range and has to be cast.
constexpr std::int32_t kRed = static_cast<std::int32_t>(0xFFFF0000u);

// Members are constructed in order of declaration, so buffers and canvas must stay above raster,
// whose constructor already writes the frame bounds into the buffers.
struct Frame {
  RasterBuffers buffers;
  RecordingCanvas canvas{100, 100};
  SoftwareRasterizer raster{canvas, 100, 100, buffers};
};

TEST(SoftwareRasterizerTest, VertexValidityStopsAtTheCoordinateLimit) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, y, z;
    bool valid;
  };
  // The limit of 32768 is inclusive and applies to x and y only. Depth just has to be a number
  // here, so -5 passes; addTriangle turns away depths at or behind the eye separately.
  for (const Case& c :
       {Case{32768, -32768, 1, true}, Case{32768.01, 0, 1, false}, Case{0, -32768.01, 1, false}, Case{nan, 0, 1, false},
        Case{0, inf, 1, false}, Case{0, 0, nan, false}, Case{0, 0, -5, true}, Case{0, 0, 1e30, true}}) {
    EXPECT_EQ(isRasterVertexValid(c.x, c.y, c.z), c.valid) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(SoftwareRasterizerTest, CanvasSizeIsRoundedUpAndAtLeastOne) {
  RasterBuffers buffers;
  RecordingCanvas canvas;
  // 99.2 rounds up to 100 and 0 is raised to 1. The empty bounds start at that rounded size, not
  // at the raw arguments.
  SoftwareRasterizer a(canvas, 99.2, 0, buffers);
  EXPECT_EQ(a.canvasWidth(), 100);
  EXPECT_EQ(a.canvasHeight(), 1);
  EXPECT_EQ(buffers.frameBounds.minRow, 1);
  EXPECT_EQ(buffers.frameBounds.minCol, 100);
}

TEST(SoftwareRasterizerTest, TrianglesAreQueuedOnlyWhenDrawable) {
  struct Case {
    std::string name;
    double v[9];
    bool queued;
  };
  // Both windings are queued, so triangles are not culled by facing. The sliver has a doubled area
  // of 1 * 5e-7 and is dropped, while the area 1 cases have a doubled area of 2. The canvas edges
  // are not symmetric: a triangle that only touches y = 0 is kept, one that starts at y = 100 is
  // not.
  const std::vector<Case> cases = {
      {"a vertex at depth 0", {10, 10, 5, 20, 10, 0, 10, 20, 5}, false},
      {"a vertex behind the eye", {10, 10, 5, 20, 10, -1, 10, 20, 5}, false},
      {"x beyond the limit", {10, 10, 5, 40000, 10, 5, 10, 20, 5}, false},
      {"x at the limit", {10, 10, 5, 32768, 10, 5, 10, 20, 5}, true},
      {"doubled area 5e-7", {10, 10, 5, 11, 10, 5, 10, 10.0000005, 5}, false},
      {"area 1, one winding", {10, 10, 5, 12, 10, 5, 10, 11, 5}, true},
      {"area 1, the other winding", {10, 10, 5, 10, 11, 5, 12, 10, 5}, true},
      {"above the canvas", {10, -20, 5, 20, -20, 5, 10, -0.1, 5}, false},
      {"below the canvas", {10, 100, 5, 20, 100, 5, 10, 120, 5}, false},
      {"left of the canvas", {-20, 10, 5, -0.1, 10, 5, -20, 20, 5}, false},
      {"right of the canvas", {100, 10, 5, 120, 10, 5, 100, 20, 5}, false},
      {"touching the top row", {10, -20, 5, 20, -20, 5, 10, 0, 5}, true},
  };
  for (const Case& c : cases) {
    Frame f;
    const double* v = c.v;
    f.raster.addTriangle(kRed, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    EXPECT_EQ(f.buffers.triangleCount, c.queued ? 1 : 0) << c.name;
    // A rejected triangle must leave the bounds untouched, or the flush would prepare and clear
    // pixels nobody draws.
    EXPECT_EQ(f.buffers.frameBounds.empty(), !c.queued) << c.name;
  }
}

TEST(SoftwareRasterizerTest, PixelBoxesRoundOutwardsAndStopAtTheCanvas) {
  Frame f;
  // Minimums round down and maximums round up: x from 10.5 to 30.2 gives columns 10 to 31, and y
  // from 20.5 to 99.5 gives rows 20 to 100.
  f.raster.addTriangle(kRed, 10.5, 20.5, 5, 30.2, 20.5, 5, 10.5, 99.5, 5);
  EXPECT_EQ(f.buffers.frameBounds.minRow, 20);
  // Just below the canvas height rounds up to one row past it.
  EXPECT_EQ(f.buffers.frameBounds.maxRow, 100);
  EXPECT_EQ(f.buffers.frameBounds.minCol, 10);
  EXPECT_EQ(f.buffers.frameBounds.maxCol, 31);
  // Far corners are cut to the canvas, so columns end at 0 and 99. A union cannot shrink, so
  // maxRow keeps the 100 left by the first triangle.
  f.raster.addTriangle(kRed, -50, -50, 5, 500, -50, 5, -50, 500, 5);
  EXPECT_EQ(f.buffers.frameBounds.minRow, 0);
  EXPECT_EQ(f.buffers.frameBounds.maxRow, 100);
  EXPECT_EQ(f.buffers.frameBounds.minCol, 0);
  EXPECT_EQ(f.buffers.frameBounds.maxCol, 99);
}

TEST(SoftwareRasterizerTest, OccludableFlagGoesWithEveryTriangleQueuedWhileItIsSet) {
  Frame f;
  f.raster.addTriangle(kRed, 10, 10, 50, 20, 10, 60, 10, 20, 70);
  // The flag is read when a triangle is queued, so the earlier triangle stays unoccludable
  // although the two are otherwise identical.
  f.raster.setOccludable(true);
  f.raster.addTriangle(kRed, 10, 10, 50, 20, 10, 60, 10, 20, 70);
  EXPECT_EQ(f.buffers.triangleOccludable[0], 0);
  EXPECT_EQ(f.buffers.triangleOccludable[1], 1);
  EXPECT_EQ(f.buffers.farthestOccludableDepth, 70);
}

TEST(SoftwareRasterizerTest, EdgeSegmentsAloneNeitherWidenTheFrameNorDraw) {
  Frame f;
  // This segment lies wholly off the canvas and is still queued: edge segments are checked for
  // valid vertices but not against the canvas. It is the one counted below, since the third has an
  // x beyond the coordinate limit.
  f.raster.addEdgeSegment(-500, -500, 5, -400, -450, 5);
  f.raster.addEdgeSegment(10, 10, 0, 20, 20, 5);  // at the eye: dropped
  f.raster.addEdgeSegment(10, 10, 5, 40000, 20, 5);
  EXPECT_EQ(f.buffers.segmentCount, 1);
  EXPECT_TRUE(f.buffers.frameBounds.empty());
  f.raster.markOccludableArea(10, 10, 20, 20);
  f.raster.flushFrame();
  // Nothing could be drawn: the area is reset, the segment waits.
  EXPECT_TRUE(f.buffers.occludableArea.empty());
  EXPECT_EQ(f.buffers.segmentCount, 1);
  EXPECT_TRUE(f.canvas.lineCalls.empty());
  EXPECT_TRUE(f.canvas.triangleCalls.empty());
}

TEST(SoftwareRasterizerTest, ColouredSegmentsNeedAlphaAndWidenTheFrame) {
  Frame f;
  f.raster.addColoredSegment(0x00FF0000, 10, 10, 5, 20, 20, 5);
  EXPECT_EQ(f.buffers.segmentCount, 0);
  // Alpha 1 out of 255 is enough to be queued. The box rounds outwards as for triangles: 10.5 to
  // 20.2 gives columns 10 to 21.
  f.raster.addColoredSegment(0x01FF0000, 10.5, 12.5, 5, 20.2, 30.5, 5);
  f.raster.addColoredSegment(0x01FF0000, 120, 10, 5, 130, 20, 5);  // off the canvas
  EXPECT_EQ(f.buffers.segmentCount, 1);
  EXPECT_EQ(f.buffers.segmentColors[0], 0x01FF0000);
  EXPECT_EQ(f.buffers.frameBounds.minRow, 12);
  EXPECT_EQ(f.buffers.frameBounds.maxRow, 31);
  EXPECT_EQ(f.buffers.frameBounds.minCol, 10);
  EXPECT_EQ(f.buffers.frameBounds.maxCol, 21);
}

TEST(SoftwareRasterizerTest, OccludableAreasAreMarkedOnTheCanvasOnly) {
  Frame f;
  struct Box {
    double left, top, right, bottom;
  };
  // Each box misses the canvas on one side: left, below, right and above. None of them may leave
  // an area behind.
  for (const Box& b : {Box{-30, 10, -1, 20}, Box{10, 100, 20, 120}, Box{100, 10, 120, 20}, Box{10, -30, 20, -0.5}}) {
    f.raster.markOccludableArea(b.left, b.top, b.right, b.bottom);
  }
  EXPECT_TRUE(f.buffers.occludableArea.empty());
  // A box that overlaps is rounded outwards and then cut: left -5.5 becomes 0, top 10.2 becomes
  // 10, right 20.5 becomes 21 and bottom 150 becomes 99.
  f.raster.markOccludableArea(-5.5, 10.2, 20.5, 150);
  EXPECT_EQ(f.buffers.occludableArea.minRow, 10);
  EXPECT_EQ(f.buffers.occludableArea.maxRow, 99);
  EXPECT_EQ(f.buffers.occludableArea.minCol, 0);
  EXPECT_EQ(f.buffers.occludableArea.maxCol, 21);
}

TEST(SoftwareRasterizerTest, FlushWithEmptyQueuesKeepsTheMarkedArea) {
  Frame f;
  f.raster.markOccludableArea(10, 10, 20, 20);
  f.raster.flushFrame();
  // With both queues empty the flush does nothing at all, so an area marked early still applies to
  // triangles queued later. A waiting segment, as in the test of edge segments alone, is enough to
  // have the area reset.
  EXPECT_FALSE(f.buffers.occludableArea.empty());
  EXPECT_TRUE(f.canvas.triangleCalls.empty());
}

TEST(SoftwareRasterizerTest, FlushDrawsOnceAndEmptiesTheQueues) {
  Frame f;
  f.raster.setOccludable(true);
  f.raster.markOccludableArea(0, 0, 50, 50);
  f.raster.addTriangle(kRed, 10, 10, 50, 40, 10, 50, 10, 40, 50);
  // The segment runs along the triangle's top edge at the same depth, and it is drawn there,
  // giving one line call.
  f.raster.addEdgeSegment(10, 10, 50, 40, 10, 50);
  f.raster.flushFrame();
  EXPECT_EQ(f.buffers.triangleCount, 0);
  EXPECT_EQ(f.buffers.segmentCount, 0);
  EXPECT_TRUE(f.buffers.occludableArea.empty());
  EXPECT_EQ(f.buffers.farthestOccludableDepth, 0);
  EXPECT_EQ(f.canvas.triangleCalls.size(), 1u);
  EXPECT_EQ(f.canvas.lineCalls.size(), 1u);
  // (12, 12) lies well inside the triangle, whose slanted edge is x + y = 50, so its coverage is
  // whole and its colour opaque.
  EXPECT_EQ(f.canvas.pixel(12, 12), 0xFFFF0000u);
  // A second flush draws the queued triangles again only when queued again.
  f.raster.flushFrame();
  EXPECT_EQ(f.canvas.triangleCalls.size(), 1u);
  // A later flush of the same rasterizer prepares the union of all boxes.
  f.raster.addTriangle(kRed, 60, 60, 50, 70, 60, 50, 60, 70, 50);
  f.raster.flushFrame();
  // A flush empties the queues but keeps the frame bounds. Columns 10 to 40 and 60 to 70 unite to
  // 10 to 70, which is 61 columns.
  EXPECT_EQ(f.buffers.regionLeft, 10);
  EXPECT_EQ(f.buffers.regionWidth, 61);
  EXPECT_EQ(f.canvas.triangleCalls.size(), 2u);
}

TEST(SoftwareRasterizerTest, MakingARasterizerEmptiesTheSharedQueues) {
  RasterBuffers buffers;
  RecordingCanvas canvas;
  SoftwareRasterizer first(canvas, 100, 100, buffers);
  first.addTriangle(kRed, 10, 10, 50, 40, 10, 50, 10, 40, 50);
  // Both rasterizers use the same buffers, so making the second discards the triangle the first
  // had not flushed yet.
  SoftwareRasterizer second(canvas, 100, 100, buffers);
  EXPECT_EQ(buffers.triangleCount, 0);
  EXPECT_TRUE(buffers.frameBounds.empty());
}

}  // namespace
}  // namespace orvane::viewfinder
