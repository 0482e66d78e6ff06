/*
 * Clips triangles in camera space against the near plane and a canvas grown by 160 pixels on each
 * side, and checks which corners remain. A triangle wholly beyond one plane gives an empty
 * polygon, and one that is partly inside gives a polygon whose new corners carry blended colours.
 */
#include "viewfinder/models/core/guard_band_clip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

// The canvas is 200 by 100, so the grown one spans -160 to 360 across and -160 to 260 down.
ViewProjection lookingNorth() {
  ViewCameraPose pose;
  pose.fieldOfView = 1;
  return buildViewProjection(pose, {200, 100});
}

CameraClipVertex at(const ViewProjection& v, double east, double north, double up, std::uint32_t colour = 0xFFFFFFFFu) {
  return {toCameraPoint(v, east, north, up), 0, 0, colour};
}

TEST(GuardBandClipTest, KeepsATriangleInsideAndDropsOneOutsideAnyPlane) {
  const ViewProjection v = lookingNorth();
  EXPECT_EQ(clipTriangleToGuardBand(v, at(v, -1, 10, 0), at(v, 1, 10, 0), at(v, 0, 10, 1)).size(), 3u);
  struct Case {
    const char* name;
    double east, north, up;
  };
  // Each triangle lies wholly beyond one plane, not beyond the others.
  for (const Case& c : {Case{"behind", 0, -10, 0}, Case{"left", -60, 10, 0}, Case{"right", 60, 10, 0},
                        Case{"above", 0, 10, 40}, Case{"below", 0, 10, -40}}) {
    EXPECT_TRUE(clipTriangleToGuardBand(v, at(v, c.east - 1, c.north, c.up), at(v, c.east + 1, c.north, c.up),
                                        at(v, c.east, c.north, c.up + 1))
                    .empty())
        << c.name;
  }
}

TEST(GuardBandClipTest, CutsAtTheGrownCanvasAndTheNearPlaneInterpolatingColours) {
  const ViewProjection v = lookingNorth();
  const auto polygon = clipTriangleToGuardBand(v, at(v, 0, 10, 0, 0xFF000000u), at(v, 0, -10, 0, 0xFFFFFFFFu),
                                               at(v, 1, 10, 0, 0xFF000000u));
  // The single corner behind the camera is replaced by two, one on each edge that crosses the near
  // plane, so 3 corners become 4.
  ASSERT_EQ(polygon.size(), 4u);
  for (const CameraClipVertex& p : polygon) {
    EXPECT_GE(p.point.z, v.nearLimit - 1e-9);
    const common::PlanePoint s = projectCameraPoint(v, p.point);
    EXPECT_GE(s.x, -160 - 1e-6);
    EXPECT_LE(s.x, 360 + 1e-6);
    EXPECT_GE(s.y, -160 - 1e-6);
    EXPECT_LE(s.y, 260 + 1e-6);
  }
  // A corner on the near plane, (10 − 0.3) / 20 of the way to the white one.
  bool cut = false;
  for (const CameraClipVertex& p : polygon) {
    if (std::abs(p.point.z - v.nearLimit) < 1e-9) {
      cut = true;
      // 255 * 9.7 / 20 is 123.675, rounded to 124. Both cut edges run from north 10 to north -10,
      // so the same value holds for both new corners.
      EXPECT_EQ(p.colour & 0xFF, static_cast<std::uint32_t>(std::lround(255 * 9.7 / 20)));
    }
  }
  // Without this the loop would pass even if no corner lay on the near plane.
  EXPECT_TRUE(cut);
}

}  // namespace
}  // namespace orvane::viewfinder
