#include "viewfinder/scene/core/near_plane_clip.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

ClipVertex at(double z, double u = 0, std::uint32_t colour = 0xFFFFFFFFu) { return {{0, 0, z}, u, 0, colour}; }

TEST(NearPlaneClip, ExactClipKeepsThePartInFront) {
  struct Case {
    double a, b, c;
    std::size_t corners;
  };
  const Case cases[] = {
      {5, 6, 7, 3},      // all in front
      {-1, 6, 7, 4},     // one behind: a quad
      {-1, -2, 7, 3},    // two behind: a smaller triangle
      {-1, -2, -3, 0},   // all behind
      {0.3, 0.3, 0.3, 3} // on the plane counts as in front
  };
  for (const Case& c : cases) {
    const auto polygon = clipTriangleToNearPlane(at(c.a), at(c.b), at(c.c), 0.3);
    EXPECT_EQ(polygon.size(), c.corners) << c.a << " " << c.b << " " << c.c;
    for (const ClipVertex& v : polygon) EXPECT_GE(v.point.z, 0.3 - 1e-12);
  }
}

TEST(NearPlaneClip, CutCornersCarryInterpolatedAttributes) {
  const auto polygon = clipTriangleToNearPlane(at(-1.7, 0, 0xFF000000u), at(2.3, 1, 0xFFFFFFFFu), at(4, 1), 0.3);
  ASSERT_EQ(polygon.size(), 4u);
  // The cut on a→b lies halfway: z from −1.7 to 2.3 reaches 0.3 at t = 0.5.
  bool found = false;
  for (const ClipVertex& v : polygon) {
    if (std::abs(v.u - 0.5) < 1e-9) {
      found = true;
      EXPECT_NEAR(v.point.z, 0.3, 1e-12);
      EXPECT_EQ(v.colour & 0xFF, 0x80u);
    }
  }
  EXPECT_TRUE(found);
}

TEST(NearPlaneClip, SimpleClipMovesCornersOntoThePlane) {
  const auto moved = simpleClipTriangleToNearPlane(at(-1), at(-2), at(10), 0.3);
  ASSERT_EQ(moved.size(), 3u);
  for (const ClipVertex& v : moved) EXPECT_GE(v.point.z, 0.3 - 1e-12);
  EXPECT_TRUE(simpleClipTriangleToNearPlane(at(-1), at(-2), at(-3), 0.3).empty());
}

}  // namespace
}  // namespace orvane::viewfinder
