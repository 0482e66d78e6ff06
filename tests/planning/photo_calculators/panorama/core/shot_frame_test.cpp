/*
 * Exercises the geometry of one camera frame, both rectilinear and fisheye. A direction on the sky
 * is projected to frame coordinates that reach 1 at the edges, and the inverse turns such
 * coordinates back into a direction. The outline and the half width at an elevation are checked
 * against the same geometry.
 */
#include "planning/photo_calculators/panorama/core/shot_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

LocalVector at(double az, double el) { return LocalVector::fromAzimuthElevation(az, el); }

TEST(ShotFrame, RectilinearFrameProjectsItsEdgeAndNothingBehind) {
  const ShotFrame frame(60, 40, 0, 0);
  const auto edge = frame.projectToFrame(at(30, 0));
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->x, 1, 1e-12);
  EXPECT_NEAR(edge->y, 0, 1e-12);
  EXPECT_FALSE(frame.projectToFrame(at(90, 0)));
  EXPECT_TRUE(frame.contains(at(20, 10)));
  // Both angles are inside their half angles, yet elevation lines bow outwards in a rectilinear
  // frame: tan 19.9 / (cos 29.9 x tan 20) is about 1.15, above the edge at 1.
  EXPECT_FALSE(frame.contains(at(29.9, 19.9))) << "beyond the corner";
  EXPECT_FALSE(frame.contains(at(0, 20.5)));
  EXPECT_TRUE(frame.contains(at(0, 20)));
}

TEST(ShotFrame, AxesFollowYawAndPitch) {
  const ShotFrame frame(60, 40, 90, 30);
  // The axes are x towards azimuth 90, y towards azimuth 0 and z up, so a camera facing azimuth 90
  // has its right side along negative y.
  EXPECT_NEAR(frame.forward().x, std::cos(M_PI / 6), 1e-12);
  EXPECT_NEAR(frame.forward().z, 0.5, 1e-12);
  EXPECT_NEAR(frame.right().y, -1, 1e-12);
  EXPECT_NEAR(frame.up().z, std::cos(M_PI / 6), 1e-12);
  EXPECT_NEAR(frame.up().x, -0.5, 1e-12);
}

TEST(ShotFrame, FisheyeSeesOnlyItsImageCircle) {
  const ShotFrame frame(180, 180, 0, 0, 180.0);
  // A circle of 180 reaches 90 degrees from the axis, so 89.9 is inside and 91 is not.
  EXPECT_TRUE(frame.contains(at(89.9, 0)));
  EXPECT_FALSE(frame.projectToFrame(at(91, 0))) << "more than 90 degrees from the axis";
  const ShotFrame wide(200, 200, 0, 0, 360.0);
  EXPECT_DOUBLE_EQ(wide.sinQuarterCircle(), std::sin(359.0 / 4 * M_PI / 180)) << "360 is taken as 359";
  const auto centre = frame.projectToFrame(at(0, 0));
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->x, 0);
  EXPECT_EQ(centre->y, 0);
}

TEST(ShotFrame, DirectionAtInvertsProjectionForBothModels) {
  // Yaw and pitch are nonzero in both frames, so an error in the axes would show as well as one in
  // the lens formula.
  const ShotFrame frames[] = {ShotFrame(70, 50, 40, 25), ShotFrame(150, 110, 300, -60, 190.0)};
  for (const ShotFrame& frame : frames) {
    // Within the fisheye's image circle too (its corners lie outside it).
    for (double x : {-0.7, -0.3, 0.0, 0.5, 0.75}) {
      for (double y : {-0.7, 0.0, 0.4, 0.7}) {
        const auto back = frame.projectToFrame(frame.directionAt(x, y));
        ASSERT_TRUE(back) << x << "," << y;
        EXPECT_NEAR(back->x, x, 1e-9);
        EXPECT_NEAR(back->y, y, 1e-9);
      }
    }
  }
}

TEST(ShotFrame, OutlineGoesRoundTheEdgeFromTheTopLeft) {
  const ShotFrame frame(60, 40, 10, 5);
  const auto ring = frame.outline(3);
  // Each side contributes three points and its end corner belongs to the next side, so no corner
  // appears twice.
  ASSERT_EQ(ring.size(), 12u);
  const double expected[][2] = {{-1, 1}, {-1 / 3.0, 1}, {1 / 3.0, 1},  {1, 1},   {1, 1 / 3.0},  {1, -1 / 3.0},
                                {1, -1}, {1 / 3.0, -1}, {-1 / 3.0, -1}, {-1, -1}, {-1, -1 / 3.0}, {-1, 1 / 3.0}};
  for (size_t i = 0; i < ring.size(); ++i) {
    const auto p = frame.projectToFrame(ring[i]);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(p->y, expected[i][1], 1e-9) << i;
  }
}

TEST(ShotFrame, HalfWidthAtAnElevation) {
  const ShotFrame level(60, 40, 0, 0);
  EXPECT_NEAR(level.halfWidthAt(0), 30, 1e-6);
  EXPECT_EQ(level.halfWidthAt(25), 0) << "above the frame";
  // A tilted frame reaches less far in azimuth at its lower edge than at its centre.
  const ShotFrame tilted(60, 40, 0, 40);
  EXPECT_LT(tilted.halfWidthAt(25), tilted.halfWidthAt(40));
  const ShotFrame zenith(60, 60, 0, 90);
  // Pointing straight up, the frame reaches down to elevation 60 at its nearest edge. Higher
  // circles lie wholly inside, which is reported as 180; 55 lies beyond that edge in the
  // directions checked and gives 0.
  for (double e : {61.0, 75.0, 90.0}) EXPECT_EQ(zenith.halfWidthAt(e), 180) << e;
  EXPECT_EQ(zenith.halfWidthAt(55), 0);
}

}  // namespace
}  // namespace orvane::planning
