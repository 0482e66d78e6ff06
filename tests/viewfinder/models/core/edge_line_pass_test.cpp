/*
 * Draws faces and edges through the software rasterizer and checks which pieces of each edge come
 * out as line calls. Frame holds the buffers, a recording canvas and the rasterizer; a test adds
 * triangles and segments, then calls flushFrame, and only after that looks at the recorded calls.
 * A piece is four floats, x and y of its start and then of its end, and pieces of one colour share
 * a call. Smaller depths are nearer, so an edge at 50 shows before a face at 100 and is hidden by
 * one at 10.
 */
#include "viewfinder/models/core/edge_line_pass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster_test_canvas.h"
#include "viewfinder/models/core/software_rasterizer.h"

namespace orvane::viewfinder {
namespace {

constexpr std::int32_t kFace = static_cast<std::int32_t>(0xFF808080u);
constexpr std::int32_t kRed = static_cast<std::int32_t>(0xFFFF0000u);
constexpr std::int32_t kBlue = static_cast<std::int32_t>(0xFF0000FFu);

struct Frame {
  // Declaration order matters: raster is built from canvas and buffers, so both must come before
  // it.
  RasterBuffers buffers;
  RecordingCanvas canvas{60, 60};
  SoftwareRasterizer raster{canvas, 60, 60, buffers};
  // A face over the whole canvas at `depth` metres gives the frame region.
  void face(double depth) { raster.addTriangle(kFace, 0, 0, depth, 120, 0, depth, 0, 120, depth); }
  // Gives the first call in that colour, or nullptr when nothing was drawn in it. The pointer
  // leads into the canvas's own list, so it is good only while that list is unchanged.
  const std::vector<float>* lines(std::uint32_t color) const {
    for (const auto& call : canvas.lineCalls) {
      if (call.color == color) return &call.values;
    }
    return nullptr;
  }
};

TEST(EdgeLinePassTest, ShortDefaultEdgesAreLeftOutButColouredOnesAreNot) {
  Frame f;
  f.face(100);
  // This edge and the red one are both 1.4 pixels long and in front of the face, so the colour
  // alone decides that one is dropped and the other kept.
  f.raster.addEdgeSegment(10, 10, 50, 11.4, 10, 50);
  f.raster.addColoredSegment(kRed, 10, 20, 50, 11.4, 20, 50);
  f.raster.addColoredSegment(kBlue, 10, 30, 50, 10.5, 30, 50);
  f.raster.flushFrame();
  EXPECT_EQ(f.lines(kDefaultEdgeColour), nullptr);
  ASSERT_NE(f.lines(0xFFFF0000u), nullptr);
  EXPECT_EQ(*f.lines(0xFFFF0000u), (std::vector<float>{10, 20, 11.4f, 20}));
  // Half a pixel long: both end points are sampled.
  ASSERT_NE(f.lines(0xFF0000FFu), nullptr);
  EXPECT_EQ(*f.lines(0xFF0000FFu), (std::vector<float>{10, 30, 10.5f, 30}));
}

TEST(EdgeLinePassTest, AnEdgeBehindAFaceIsDrawnOnBothSidesOfIt) {
  Frame f;
  f.face(100);
  // A nearer face over columns 20 to 40.
  f.raster.addTriangle(kBlue, 20, 0, 10, 40, 0, 10, 20, 120, 10);
  // With the triangle before it this makes a rectangle over columns 20 to 40. Column 20 is covered
  // and column 40 is not, which is why the visible pieces run from 5 to 19 and from 40 to 55.
  f.raster.addTriangle(kBlue, 40, 0, 10, 40, 120, 10, 20, 120, 10);
  f.raster.addEdgeSegment(5, 10, 50, 55, 10, 50);
  f.raster.flushFrame();
  ASSERT_NE(f.lines(kDefaultEdgeColour), nullptr);
  const std::vector<float>& runs = *f.lines(kDefaultEdgeColour);
  ASSERT_EQ(runs.size(), 8u);
  EXPECT_EQ(runs[0], 5);
  EXPECT_EQ(runs[2], 19);
  EXPECT_EQ(runs[4], 40);
  EXPECT_EQ(runs[6], 55);
}

TEST(EdgeLinePassTest, AnEdgeOnItsOwnFaceIsDrawnWhole) {
  Frame f;
  // A face tilted in depth, with its edge from corner to corner.
  f.raster.addTriangle(kFace, 2, 2, 20, 50, 2, 80, 2, 50, 35);
  // Both edges have exactly the depths of the face's corners, so along their whole length they tie
  // with the face. The depth comparison must let such ties through, or the lines would break up
  // into dashes.
  f.raster.addEdgeSegment(2, 2, 20, 50, 2, 80);
  f.raster.addEdgeSegment(50, 2, 80, 2, 50, 35);
  f.raster.flushFrame();
  ASSERT_NE(f.lines(kDefaultEdgeColour), nullptr);
  EXPECT_EQ(*f.lines(kDefaultEdgeColour), (std::vector<float>{2, 2, 50, 2, 50, 2, 2, 50}));
}

TEST(EdgeLinePassTest, SamplesOutsideTheFrameRegionNeverShow) {
  Frame f;
  f.raster.addTriangle(kFace, 0, 0, 100, 10, 0, 100, 0, 10, 100);
  f.raster.addEdgeSegment(30, 30, 50, 50, 50, 50);
  f.raster.flushFrame();
  EXPECT_EQ(f.lines(kDefaultEdgeColour), nullptr);
}

TEST(EdgeLinePassTest, DefaultPiecesComeFirstThenOneCallPerColourInFirstUse) {
  Frame f;
  f.face(100);
  f.raster.addColoredSegment(kRed, 5, 5, 50, 20, 5, 50);
  f.raster.addColoredSegment(kBlue, 5, 15, 50, 20, 15, 50);
  f.raster.addEdgeSegment(5, 25, 50, 20, 25, 50);
  f.raster.addColoredSegment(kRed, 5, 35, 50, 20, 35, 50);
  f.raster.flushFrame();
  // Four segments give three calls: the default edge moves to the front although it was added
  // third, and the second red piece joins the first, making 2 x 4 = 8 values.
  ASSERT_EQ(f.canvas.lineCalls.size(), 3u);
  EXPECT_EQ(f.canvas.lineCalls[0].color, kDefaultEdgeColour);
  EXPECT_EQ(f.canvas.lineCalls[1].color, 0xFFFF0000u);
  EXPECT_EQ(f.canvas.lineCalls[1].values.size(), 8u);
  EXPECT_EQ(f.canvas.lineCalls[2].color, 0xFF0000FFu);
}

TEST(EdgeLinePassTest, ManyPiecesGrowTheRunBufferKeepingEarlierOnes) {
  Frame f;
  f.face(100);
  // Nearer faces every 4 columns cut the edge into 15 pieces.
  for (int x = 2; x < 60; x += 4) {
    // Each pair of triangles hides columns x and x + 1. With x = 2, 6, ... 58 the visible pieces
    // are 0 to 1, 4 to 5, and so on up to 56 to 57; columns 58 and 59 are hidden by the last pair.
    f.raster.addTriangle(kBlue, x, 0, 10, x + 2, 0, 10, x, 120, 10);
    f.raster.addTriangle(kBlue, x + 2, 0, 10, x + 2, 120, 10, x, 120, 10);
  }
  f.raster.addEdgeSegment(0, 30, 50, 59, 30, 50);
  f.raster.flushFrame();
  ASSERT_NE(f.lines(kDefaultEdgeColour), nullptr);
  const std::vector<float>& runs = *f.lines(kDefaultEdgeColour);
  EXPECT_EQ(runs.size(), 4u * 15);
  EXPECT_EQ(runs[0], 0);
  EXPECT_EQ(runs[4], 4);
  EXPECT_EQ(runs[runs.size() - 4], 56);
  EXPECT_EQ(runs[runs.size() - 2], 57);
}

}  // namespace
}  // namespace orvane::viewfinder
