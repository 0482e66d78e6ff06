/*
 * Checks how accumulated coverage and colour sums become coloured rectangles on a canvas. Region
 * prepares real buffers and writes pixels straight into their planes, resolveToRectangles merges
 * equal neighbours along and down the rows, and RecordingCanvas keeps the result for comparison.
 * Batching is tested both through that path and on RectangleBatch alone.
 */
#include "viewfinder/models/core/rectangle_resolve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster_test_canvas.h"

namespace orvane::viewfinder {
namespace {

// A region of width × height at (left, top) whose pixels the test fills.
struct Region {
  RasterBuffers buffers;
  RecordingCanvas canvas;

  Region(int left, int top, int width, int height) {
    buffers.beginFrame(left + width, top + height);
    // Box ends are inclusive, hence the - 1. Width and height must be at least 1, otherwise
    // prepareFrameRegion sets up no planes for fill to write to.
    buffers.unionFrameBounds(top, top + height - 1, left, left + width - 1);
    buffers.prepareFrameRegion();
  }
  // Opaque colour, whole coverage.
  void fill(int col, int row, std::uint32_t rgb, float w = 1) {
    // col and row count from the region's corner, not from the canvas, so a pixel filled at column
    // 3 of a region at left 30 is drawn at x = 33.
    const std::size_t i = static_cast<std::size_t>(row) * buffers.regionWidth + col;
    buffers.coverage[i] = w;
    // Sums hold colour times weight, so that dividing by the coverage gives the colour back
    // whatever w is.
    buffers.colorSum[3 * i] = static_cast<float>((rgb >> 16) & 0xFF) * w;
    buffers.colorSum[3 * i + 1] = static_cast<float>((rgb >> 8) & 0xFF) * w;
    buffers.colorSum[3 * i + 2] = static_cast<float>(rgb & 0xFF) * w;
  }
};

TEST(RectangleResolveTest, PixelColoursAreWeightedMeansWithCoverageAsAlpha) {
  struct Case {
    float red, green, blue, w;
    std::uint32_t expected;
  };
  // Second case: 63.75 / 0.5 = 127.5 rounds to 0x80, 10 / 0.5 = 20 is 0x14, 300 / 0.5 = 600 is
  // held at 0xFF, and alpha 0.5 * 255 = 127.5 rounds to 0x80. In the fourth, 500 / 2.5 = 200 is
  // 0xC8 and the alpha of a coverage above 1 stops at 0xFF.
  for (const Case& c :
       {Case{127.5f, 0, 0, 1, 0xFF800000u}, Case{63.75f, 10, 300, 0.5f, 0x808014FFu}, Case{-3, 0, 0, 1, 0xFF000000u},
        Case{500, 0, 0, 2.5f, 0xFFC80000u}, Case{0, 0, 0, 0.0041f, 0x01000000u}}) {
    Region r(0, 0, 1, 1);
    r.buffers.colorSum[0] = c.red;
    r.buffers.colorSum[1] = c.green;
    r.buffers.colorSum[2] = c.blue;
    EXPECT_EQ(static_cast<std::uint32_t>(resolvePixelColor(r.buffers, 0, c.w)), c.expected) << c.red << " " << c.w;
  }
}

TEST(RectangleResolveTest, ARegionWithNothingCoveredDrawsNothing) {
  Region r(5, 5, 20, 10);
  r.fill(3, 3, 0xFF0000, 0.004f);  // at the threshold: transparent
  resolveToRectangles(r.buffers, r.canvas);
  EXPECT_TRUE(r.canvas.triangleCalls.empty());
}

TEST(RectangleResolveTest, CoverageJustAboveTheThresholdIsDrawnAtAlphaOne) {
  Region r(0, 0, 4, 4);
  // 0.0041 * 255 is about 1.05, which rounds to alpha 1, the faintest colour that is not fully
  // transparent.
  r.fill(1, 1, 0x102030, 0.0041f);
  resolveToRectangles(r.buffers, r.canvas);
  ASSERT_EQ(r.canvas.rectangles.size(), 1u);
  EXPECT_EQ(static_cast<std::uint32_t>(r.canvas.rectangles[0].color), 0x01102030u);
}

TEST(RectangleResolveTest, ABlockOfOneColourIsOneRectangle) {
  Region r(30, 40, 20, 20);
  for (int y = 2; y < 12; ++y) {
    for (int x = 3; x < 13; ++x) r.fill(x, y, 0x336699);
  }
  resolveToRectangles(r.buffers, r.canvas);
  ASSERT_EQ(r.canvas.rectangles.size(), 1u);
  const auto& rect = r.canvas.rectangles[0];
  EXPECT_EQ(rect.left, 33);
  EXPECT_EQ(rect.right, 43);
  EXPECT_EQ(rect.top, 42);
  EXPECT_EQ(rect.bottom, 52);
  EXPECT_EQ(static_cast<std::uint32_t>(rect.color), 0xFF336699u);
  EXPECT_EQ(r.canvas.triangleCalls, std::vector<std::size_t>{1});
}

TEST(RectangleResolveTest, ARunThatChangesSplitsItsRectangleAndOthersKeepGrowing) {
  Region r(0, 0, 10, 6);
  for (int y = 0; y < 6; ++y) {
    // Only pixel (0, 3) is green. The red run of that row then starts at column 1 instead of 0, so
    // it cannot extend the rectangle above, and row 4 cannot extend it either.
    for (int x = 0; x < 4; ++x) r.fill(x, y, y == 3 && x == 0 ? 0x00FF00 : 0xFF0000);
    for (int x = 6; x < 9; ++x) r.fill(x, y, 0x0000FF);
  }
  resolveToRectangles(r.buffers, r.canvas);
  // Painting back the rectangles gives every pixel its colour.
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      std::uint32_t expected = 0;
      if (x < 4) expected = (y == 3 && x == 0) ? 0xFF00FF00u : 0xFFFF0000u;
      if (x >= 6 && x < 9) expected = 0xFF0000FFu;
      std::uint32_t got = 0;
      for (const auto& rect : r.canvas.rectangles) {
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
          got = static_cast<std::uint32_t>(rect.color);
      }
      EXPECT_EQ(got, expected) << x << "," << y;
    }
  }
  // Red rows 0-2, green and red of row 3, red rows 4-5, and the blue column
  // block whole: the blue run keeps its start, end and colour throughout.
  EXPECT_EQ(r.canvas.rectangles.size(), 5u);
  int blue = 0;
  for (const auto& rect : r.canvas.rectangles) {
    if (static_cast<std::uint32_t>(rect.color) == 0xFF0000FFu) {
      ++blue;
      EXPECT_EQ(rect.top, 0);
      EXPECT_EQ(rect.bottom, 6);
    }
  }
  EXPECT_EQ(blue, 1);
}

TEST(RectangleResolveTest, AFullBatchIsDrawnBeforeTheNextRectangle) {
  Region r(0, 0, 8193 * 2, 1);
  // The empty column between filled pixels keeps them from merging, so each of the 8193 becomes
  // its own rectangle, one more than a batch holds.
  for (int x = 0; x < 8193 * 2; x += 2) r.fill(x, 0, 0xABCDEF);
  resolveToRectangles(r.buffers, r.canvas);
  EXPECT_EQ(r.canvas.triangleCalls, (std::vector<std::size_t>{8192, 1}));
}

TEST(RectangleResolveTest, BatchesAreEmptiedByADrawAndEmptyOnesDrawNothing) {
  Region r(0, 0, 4, 4);
  RectangleBatch batch(r.buffers, r.canvas);
  batch.flushVertexBatch();
  EXPECT_TRUE(r.canvas.triangleCalls.empty());
  batch.emitRectangle(0, 1, 0, 0, 5);
  batch.flushVertexBatch();
  // The second flush finds the batch already emptied by the first, so the canvas still sees one
  // call.
  batch.flushVertexBatch();
  EXPECT_EQ(r.canvas.triangleCalls, std::vector<std::size_t>{1});
}

}  // namespace
}  // namespace orvane::viewfinder
