#include "viewfinder/page/core/fisheye_camera.h"

#include <gtest/gtest.h>

#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(FisheyeCamera, PoseOfShotDirection) {
  struct Case {
    ShotDirection direction;
    double heading, pitch;
  };
  const Case cases[] = {
      {{90, 0}, kPi / 2, 0},
      {{0, 90}, 0, kPi / 2},
      {{270, -45}, 3 * kPi / 2, -kPi / 4},
      {{360, 0}, 2 * kPi, 0},
  };
  for (const Case& c : cases) {
    const ViewProjection p = fisheyeCameraFor(c.direction, {640, 480});
    EXPECT_DOUBLE_EQ(p.pose.heading, c.heading);
    EXPECT_DOUBLE_EQ(p.pose.pitch, c.pitch);
    EXPECT_EQ(p.pose.x, 0);
    EXPECT_EQ(p.pose.y, 0);
    EXPECT_EQ(p.pose.z, 0);
    EXPECT_EQ(p.pose.roll, 0);
    EXPECT_DOUBLE_EQ(p.pose.fieldOfView, kPi);
    EXPECT_EQ(p.pose.projection, ViewProjectionKind::fisheye);
    EXPECT_EQ(p.pose.rectilinearZoom, 1);
  }
}

// A 180° fisheye puts the edge of its field half the picture's height from
// the centre, so the picture's height spans the whole half-sphere.
TEST(FisheyeCamera, HalfSphereSpansThePictureHeight) {
  const ViewProjection p = fisheyeCameraFor({45, 10}, {640, 480});
  EXPECT_FALSE(p.rectilinear);
  EXPECT_FALSE(p.sphere360);
  EXPECT_DOUBLE_EQ(p.fisheyeScale * kPi / 2, 240);
  EXPECT_DOUBLE_EQ(p.centreX, 320);
  EXPECT_DOUBLE_EQ(p.centreY, 240);
}

}  // namespace
}  // namespace orvane::viewfinder
