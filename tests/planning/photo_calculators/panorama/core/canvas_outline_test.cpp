#include "planning/photo_calculators/panorama/core/canvas_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvane::planning {
namespace {

PanoramaCanvas canvasOf(PanoramaCanvasProjection projection, double span = 360) {
  PanoramaCanvas c;
  c.projection = projection;
  c.horizontalSweep = span;
  c.bottomElevation = -90;
  c.topElevation = 90;
  return c;
}

TEST(CanvasOutline, AFrameInsideTheCanvasIsOneClosedLine) {
  const auto lines = canvasOutlinePolylines(canvasOf(PanoramaCanvasProjection::rectangular),
                                            ShotFrame(40, 30, 90, 10).outline(18), 720, 360);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 73u);
  EXPECT_DOUBLE_EQ(lines[0].front().x, lines[0].back().x);
  EXPECT_DOUBLE_EQ(lines[0].front().y, lines[0].back().y);
}

TEST(CanvasOutline, AFrameOnTheSeamIsCutAtBothEdgesAtTheSameHeight) {
  // Centre azimuth 180: azimuth 0 is the left and right edge of the canvas.
  PanoramaCanvas c = canvasOf(PanoramaCanvasProjection::rectangular);
  c.centerAz = 180;
  const auto lines = canvasOutlinePolylines(c, ShotFrame(40, 30, 0, 0).outline(18), 720, 360);
  ASSERT_GE(lines.size(), 2u);
  int leftEnds = 0, rightEnds = 0;
  std::vector<double> leftHeights, rightHeights;
  for (const auto& line : lines) {
    for (const CanvasPixel& p : {line.front(), line.back()}) {
      if (p.x == 0) leftHeights.push_back(p.y), ++leftEnds;
      if (p.x == 720) rightHeights.push_back(p.y), ++rightEnds;
    }
  }
  EXPECT_EQ(leftEnds, 2);
  EXPECT_EQ(rightEnds, 2);
  std::sort(leftHeights.begin(), leftHeights.end());
  std::sort(rightHeights.begin(), rightHeights.end());
  ASSERT_EQ(leftHeights.size(), rightHeights.size());
  for (size_t i = 0; i < leftHeights.size(); ++i) EXPECT_NEAR(leftHeights[i], rightHeights[i], 1e-9);
}

TEST(CanvasOutline, CircularCanvasesAreNotCutAtTheSeam) {
  // A frame round the zenith spans all azimuths; on a fisheye it is one ring.
  const auto lines = canvasOutlinePolylines(canvasOf(PanoramaCanvasProjection::fisheye),
                                            ShotFrame(60, 60, 0, 90).outline(18), 400, 400);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 73u);
}

TEST(CanvasOutline, JumpsAndUnmappedPointsCut) {
  // A frame reaching over the zenith on a little planet: near the zenith the
  // radius exceeds 3 and nothing maps, so the ring is cut open there.
  PanoramaCanvas c = canvasOf(PanoramaCanvasProjection::littlePlanet);
  c.topElevation = 40;
  const auto lines = canvasOutlinePolylines(c, ShotFrame(40, 40, 0, 75).outline(18), 400, 400);
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) EXPECT_LT(line.size(), 73u);
  EXPECT_TRUE(canvasOutlinePolylines(c, {}, 400, 400).empty());
  const std::vector<LocalVector> onePoint{LocalVector::fromAzimuthElevation(0, -10),
                                          LocalVector::fromAzimuthElevation(0, 89.5)};
  EXPECT_TRUE(canvasOutlinePolylines(c, onePoint, 400, 400).empty()) << "a ring of which one point maps";
  // Two far-apart points on a disc: the jump rule keeps no line of one point.
  const std::vector<LocalVector> jump{LocalVector::fromAzimuthElevation(0, 30),
                                      LocalVector::fromAzimuthElevation(180, 30)};
  EXPECT_TRUE(canvasOutlinePolylines(c, jump, 400, 400).empty());
}

TEST(CanvasOutline, PixelForDirection) {
  const auto p = canvasPixelForDirection(canvasOf(PanoramaCanvasProjection::rectangular), 720, 360, 90, 45);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->x, 540);
  EXPECT_DOUBLE_EQ(p->y, 90);
  EXPECT_FALSE(canvasPixelForDirection(canvasOf(PanoramaCanvasProjection::littlePlanet), 400, 400, 0, 89.5));
}

}  // namespace
}  // namespace orvane::planning
