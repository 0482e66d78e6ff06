/*
 * Checks where world points, given as east, north and up from the eye, land on an 800 by 600
 * picture, and which of them are not shown. Each test builds a projection of one kind and reads
 * the optional result of projecting single points: empty means the point is not visible.
 */
#include "viewfinder/scene/core/scene_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

// Apart from field of view and kind the pose keeps its defaults, which put the eye at the origin,
// level and facing north.
ViewProjection lookingNorth(ViewProjectionKind kind, double fieldOfView = 1.0) {
  ViewCameraPose pose;
  pose.fieldOfView = fieldOfView;
  pose.projection = kind;
  return buildViewProjection(pose, {800, 600});
}

TEST(SceneProjection, RectilinearPlacesPointsByTheirDirection) {
  const ViewProjection p = lookingNorth(ViewProjectionKind::rectilinear);
  const auto ahead = projectWorldPoint(p, 0, 100, 0);
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->x, 400, 1e-9);
  EXPECT_NEAR(ahead->y, 300, 1e-9);
  // East is right and up is up on the screen.
  const auto rightUp = projectWorldPoint(p, 10, 100, 10);
  ASSERT_TRUE(rightUp);
  EXPECT_GT(rightUp->x, 400);
  EXPECT_LT(rightUp->y, 300);
  // The offset from the centre is east over depth times the focal scale, here a tenth of it.
  EXPECT_NEAR(rightUp->x - 400, 10.0 / 100 * p.focalScale, 1e-9);
}

TEST(SceneProjection, PointsBehindOrTooNearAreNotShown) {
  const ViewProjection p = lookingNorth(ViewProjectionKind::rectilinear);
  EXPECT_FALSE(projectWorldPoint(p, 0, -50, 0));
  EXPECT_FALSE(projectWorldPoint(p, 0, 0.29, 0));
  // The near limit itself still counts as visible.
  EXPECT_TRUE(projectWorldPoint(p, 0, 0.3, 0));
  // Beside the eye: far enough, but not ahead of the image plane.
  EXPECT_FALSE(projectWorldPoint(p, 50, 0, 0));
}

TEST(SceneProjection, FisheyeShowsWideAnglesButNotBehind) {
  const ViewProjection p = lookingNorth(ViewProjectionKind::fisheye, std::numbers::pi);
  const auto side = projectWorldPoint(p, 100, 0, 0);
  ASSERT_TRUE(side);
  // 90° off axis lands fisheyeScale × π/2 from the centre.
  EXPECT_NEAR(side->x - p.centreX, p.fisheyeScale * std::numbers::pi / 2, 1e-6);
  EXPECT_FALSE(projectWorldPoint(p, 0, -100, 0));
  // Asserted first because the next line dereferences the optional.
  ASSERT_TRUE(projectionVisibleDisc(p));
  EXPECT_NEAR(projectionVisibleDisc(p)->radius, p.fisheyeScale * kFisheyeMaxOffAxis, 1e-9);
  EXPECT_FALSE(projectionVisibleDisc(lookingNorth(ViewProjectionKind::rectilinear)));
}

TEST(SceneProjection, FullSphereShowsAlmostEveryDirection) {
  const ViewProjection p = lookingNorth(ViewProjectionKind::sphere360, 2 * std::numbers::pi);
  // Only about 0.57° away from straight behind, since atan(1 / 100) = 0.57°.
  EXPECT_TRUE(projectWorldPoint(p, 1, -100, 0));
  EXPECT_TRUE(projectWorldPoint(p, 0, 0, -100));
}

}  // namespace
}  // namespace orvane::viewfinder
