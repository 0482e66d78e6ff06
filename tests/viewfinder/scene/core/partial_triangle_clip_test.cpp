#include "viewfinder/scene/core/partial_triangle_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace orvane::viewfinder {
namespace {

// The eye at the origin looking north, level: camera x is east, y up, z
// north, and a point is in front of a rectilinear camera from 0.3 m ahead.
ViewProjection lookingNorth(ViewProjectionKind kind = ViewProjectionKind::rectilinear) {
  ViewCameraPose pose;
  pose.fieldOfView = 60 * std::numbers::pi / 180;
  pose.projection = kind;
  return buildViewProjection(pose, {800, 600});
}

// Corner A (0.05, 10, 0.02) is 10 m ahead, B (0.05, -15, 0.02) 15 m behind:
// along A→B the depth is 10 − 25t, which reaches 0.3 at t = 9.7 / 25 =
// 0.388. Sixteen halvings of 0..1 end on the last fraction k / 65536 in
// front of it: k = floor(0.388 × 65536) = 25427 (15 halvings would give
// 25426 / 65536, 17 give 50855 / 131072).
constexpr double kBoundary = 25427.0 / 65536.0;

TEST(PartialTriangleClip, SixteenHalvingsPlaceTheBoundaryOnTheVisibleSide) {
  const ViewProjection projection = lookingNorth();
  const double t = visibilityBoundaryAlong(projection, {0.05, 0.02, 10}, {0.05, 0.02, -15});
  EXPECT_EQ(t, kBoundary);
  EXPECT_LE(t, 0.388);
  EXPECT_GT(t, 0.388 - 1.0 / 65536);
}

TEST(PartialTriangleClip, TheCutCornersLieOnTheBoundaryWithTheirAttributes) {
  const ViewProjection projection = lookingNorth();
  // A and C visible, B behind: the polygon A, A→B cut, C→B cut, C.
  const std::vector<double> positions{0.05, 10, 0.02, 0.05, -15, 0.02, -0.05, 10, 0.02};
  const std::vector<double> textureCoords{0, 0, 1, 1, 0, 0};
  const std::vector<std::uint32_t> colours{0xFF000000u, 0xFFFFFFFFu, 0xFF000000u};
  GrowableTriangleBatch batch;
  clipPartialTriangle(projection, positions, textureCoords, colours, 0, 1, 2, std::nullopt, {800, 600}, batch);
  ASSERT_EQ(batch.colours.size(), 6u);  // two fan triangles

  const double depth = 10 - 25 * kBoundary;  // 0.30036926...
  const double f = projection.focalScale;
  const double cutX = 400 + 0.05f / depth * f;
  const double cutY = 300 - 0.02f / depth * f;
  // Along C→B east runs from -0.05 to 0.05 m.
  const double cutCBX = 400 + (-0.05f + (0.05f - -0.05f) * kBoundary) / depth * f;
  // Fan (A, cut AB, cut CB), then (A, cut CB, C).
  const double expected[6][2] = {
      {400 + 0.05f / 10 * f, 300 - 0.02f / 10 * f}, {cutX, cutY},   {cutCBX, cutY},
      {400 + 0.05f / 10 * f, 300 - 0.02f / 10 * f}, {cutCBX, cutY}, {400 - 0.05f / 10 * f, 300 - 0.02f / 10 * f}};
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(batch.positions[k * 2], expected[k][0], 1e-3);
    EXPECT_NEAR(batch.positions[k * 2 + 1], expected[k][1], 1e-3);
  }
  // u and v run with t along the cut edge; the colour by rounding 255 t.
  EXPECT_NEAR(batch.textureCoords[2], kBoundary, 1e-12);
  EXPECT_NEAR(batch.textureCoords[3], kBoundary, 1e-12);
  const std::uint32_t grey = std::lround(255 * kBoundary);  // 99
  EXPECT_EQ(batch.colours[1], 0xFF000000u | grey << 16 | grey << 8 | grey);
  EXPECT_EQ(batch.colours[0], 0xFF000000u);
}

TEST(PartialTriangleClip, OneVisibleCornerMakesOneTriangleAndNoneMakesNothing) {
  const ViewProjection projection = lookingNorth();
  const std::vector<double> positions{0.05, 10, 0.02, 0.05, -15, 0.02, -0.05, -15, 0.02};
  GrowableTriangleBatch one;
  clipPartialTriangle(projection, positions, {}, {}, 0, 1, 2, std::nullopt, {800, 600}, one);
  EXPECT_EQ(one.colours, (std::vector<std::uint32_t>(3, 0xFFFFFFFFu)));  // no colours: white
  GrowableTriangleBatch none;
  clipPartialTriangle(projection, positions, {}, {}, 1, 2, 1, std::nullopt, {800, 600}, none);
  EXPECT_TRUE(none.empty());
  // A vertex beyond the arrays: nothing.
  clipPartialTriangle(projection, positions, {}, {}, 0, 1, 3, std::nullopt, {800, 600}, none);
  EXPECT_TRUE(none.empty());
}

TEST(PartialTriangleClip, AFlatHeightReplacesEveryCornersHeight) {
  const ViewProjection projection = lookingNorth();
  const std::vector<double> positions{0.05, 10, 500, 0.05, -15, -40, -0.05, 10, 7};
  GrowableTriangleBatch flat;
  clipPartialTriangle(projection, positions, {}, {}, 0, 1, 2, 0.02, {800, 600}, flat);
  ASSERT_EQ(flat.positions.size(), 12u);
  // All at 0.02 m: the cut corners at the same height as above.
  const double depth = 10 - 25 * kBoundary;
  EXPECT_NEAR(flat.positions[3], 300 - 0.02f / depth * projection.focalScale, 1e-3);
  EXPECT_NEAR(flat.positions[1], 300 - 0.02f / 10 * projection.focalScale, 1e-3);
}

TEST(PartialTriangleClip, AFisheyeCutsAtTheEdgeOfItsCone) {
  const ViewProjection projection = lookingNorth(ViewProjectionKind::fisheye);
  // From 10 m ahead to 10 m behind, 1 m east: the cone's edge lies where the
  // off-axis angle reaches kFisheyeMaxOffAxis.
  const CameraPoint shown{1, 0, 10};
  const CameraPoint hidden{1, 0, -10};
  const double t = visibilityBoundaryAlong(projection, shown, hidden);
  const double z = 10 - 20 * t;
  EXPECT_LE(std::atan2(1.0, z), kFisheyeMaxOffAxis);
  EXPECT_GT(std::atan2(1.0, 10 - 20 * (t + 1.0 / 65536)), kFisheyeMaxOffAxis);
}

}  // namespace
}  // namespace orvane::viewfinder
