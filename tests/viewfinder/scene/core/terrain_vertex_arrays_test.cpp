#include "viewfinder/scene/core/terrain_vertex_arrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::viewfinder {
namespace {

TEST(TerrainVertexArrays, AnglesComeIntoOneTurn) {
  constexpr double kTurn = 2 * std::numbers::pi;
  EXPECT_DOUBLE_EQ(normalizeAngle(-0.1), kTurn - 0.1);
  EXPECT_EQ(normalizeAngle(kTurn), 0);
  EXPECT_EQ(normalizeAngle(0), 0);
  EXPECT_DOUBLE_EQ(normalizeAngle(7 * std::numbers::pi), std::numbers::pi);
  // -1e-17 plus a turn rounds to the turn itself, which is out of range.
  EXPECT_LT(normalizeAngle(-1e-17), kTurn);
  EXPECT_TRUE(std::isnan(normalizeAngle(std::numeric_limits<double>::quiet_NaN())));
}

TEST(TerrainVertexArrays, RisingGroundNearTheCameraIsFadedDown) {
  const struct {
    double distance, raw;
    double height;
    bool straightUp;
  } cases[] = {
      // 500 + 20 x (1/3)^2 x (3 - 2/3) = 505.185
      {10, 520, 505.18518518518519, true},
      {10, 480, 480, false},  // below the camera: kept, with its own normal
      {10, 500, 500, false},  // level with it: kept
      {30, 520, 520, true},   // at 30 m the height stays, the normal is still straight up
      {30.01, 520, 520, false},
      {0, 520, 500, true},
  };
  for (const auto& c : cases) {
    const NearCameraSample s = nearCameraLowering(c.distance, c.raw, 500);
    EXPECT_NEAR(s.height, c.height, 1e-9) << c.distance << " " << c.raw;
    EXPECT_EQ(s.straightUp, c.straightUp) << c.distance << " " << c.raw;
  }
}

TEST(TerrainScratchArrays, MadeOnFirstUseThenKept) {
  TerrainScratchArrays scratch;
  std::vector<float>& points = scratch.screenPoints(5);
  EXPECT_EQ(points.size(), 10u);
  points[3] = 7;
  EXPECT_EQ(&scratch.screenPoints(5), &points);
  EXPECT_EQ(scratch.screenPoints(5)[3], 7);  // the frame's values are not cleared
  EXPECT_EQ(scratch.vertexVisible(5).size(), 5u);
  EXPECT_EQ(scratch.visibleIndices(12).size(), 12u);
  const std::vector<float>& zeros = scratch.zeroTextureCoords(5);
  EXPECT_EQ(zeros, std::vector<float>(10, 0.0f));
}

}  // namespace
}  // namespace orvane::viewfinder
