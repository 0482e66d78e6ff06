/*
 * Checks the way back from a picture position to azimuth and altitude, and the screen triangle
 * tests. Directions go through projectAltAz and return through unprojectToAzAlt, then known
 * positions and the limits of each projection kind are tried. All the cameras come from
 * projectionOf, with an 800 by 600 picture centred on (400, 300). The triangle tests cover point
 * containment, whether a triangle is worth drawing, and which side faces the eye.
 */
#include "viewfinder/sky/core/view_unprojection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

// Radians per degree: camera poses take radians, while projectAltAz and unprojectToAzAlt work in
// degrees.
constexpr double kDeg = std::numbers::pi / 180;

ViewProjection projectionOf(ViewProjectionKind kind, double heading, double pitch, double roll, double fieldOfView,
                            double zoom = 1) {
  ViewCameraPose pose;
  pose.heading = heading * kDeg;
  pose.pitch = pitch * kDeg;
  pose.roll = roll * kDeg;
  pose.fieldOfView = fieldOfView * kDeg;
  pose.projection = kind;
  pose.rectilinearZoom = zoom;
  return buildViewProjection(pose, {800, 600});
}

// Takes the shorter way round the circle, so 359.9 and 0.1 differ by 0.2 and not 359.8.
double azimuthGap(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

TEST(ViewUnprojection, ProjectedDirectionsComeBackForEveryKind) {
  struct Case {
    ViewProjectionKind kind;
    double heading, pitch, roll, fieldOfView, zoom;
  };
  const Case cases[] = {
      {ViewProjectionKind::rectilinear, 0, 0, 0, 40, 1},     {ViewProjectionKind::rectilinear, 123, 25, 10, 60, 2},
      {ViewProjectionKind::rectilinear, 350, -30, -20, 90, 1}, {ViewProjectionKind::fisheye, 45, 10, 5, 120, 1},
      {ViewProjectionKind::fisheye, 270, 60, 0, 180, 1},     {ViewProjectionKind::sphere360, 200, -15, 30, 100, 1},
  };
  for (const Case& c : cases) {
    const ViewProjection p = projectionOf(c.kind, c.heading, c.pitch, c.roll, c.fieldOfView, c.zoom);
    for (double dAz : {-15.0, 0.0, 7.5, 18.0}) {
      for (double dAlt : {-12.0, 0.0, 9.0}) {
        // Adding 360 before fmod keeps the azimuth in 0 to 360: heading 0 with −15 gives 345, and
        // 350 with 18 gives 8.
        const double az = std::fmod(c.heading + dAz + 360, 360);
        const double alt = c.pitch + dAlt;
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " heading " << c.heading
                                        << " az " << az << " alt " << alt);
        const auto screen = projectAltAz(p, az, alt);
        ASSERT_TRUE(screen);
        const auto back = unprojectToAzAlt(p, *screen);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->altitude, alt, 1e-7);
        // Azimuth loses its meaning close to the zenith and nadir. The present cases reach 69
        // degrees at most, so the guard matters for steeper ones added later.
        if (std::abs(alt) < 89) EXPECT_NEAR(azimuthGap(back->azimuth, az), 0, 1e-7);
        EXPECT_GE(back->azimuth, 0);
        EXPECT_LT(back->azimuth, 360);
      }
    }
  }
}

TEST(ViewUnprojection, PicturePositionsMapToTheirAngles) {
  // Level rectilinear camera looking north with a 60 degree vertical field:
  // the top edge's middle is 30 degrees up, the centre straight ahead.
  const ViewProjection flat = projectionOf(ViewProjectionKind::rectilinear, 0, 0, 0, 60);
  // The focal scale is 300 / tan(30°) = 519.6 px, so the top edge, 300 px up, lies at atan(300 /
  // 519.6) = 30 degrees.
  const auto centre = unprojectToAzAlt(flat, {400, 300});
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->azimuth, 0, 1e-9);
  EXPECT_NEAR(centre->altitude, 0, 1e-9);
  const auto top = unprojectToAzAlt(flat, {400, 0});
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->altitude, 30, 1e-9);
  // Right of the centre by the focal scale is 45 degrees east on the horizon.
  const auto right = unprojectToAzAlt(flat, {400 + flat.focalScale, 300});
  ASSERT_TRUE(right);
  EXPECT_NEAR(right->azimuth, 45, 1e-9);
  EXPECT_NEAR(right->altitude, 0, 1e-9);
  // West of north reads as an azimuth near 360, not a negative one.
  const auto left = unprojectToAzAlt(flat, {300, 300});
  ASSERT_TRUE(left);
  // 100 px left of the centre is atan(100 / 519.6) = 10.9 degrees west, read as about 349.1.
  EXPECT_NEAR(left->azimuth, 360 - std::atan(100 / flat.focalScale) / kDeg, 1e-9);

  // The fisheye places angles proportionally: 90 degrees off-axis straight up.
  const ViewProjection fish = projectionOf(ViewProjectionKind::fisheye, 90, 0, 0, 180);
  // 600 px over π radians is 191 px per radian, so a quarter turn is 300 px and lands on the top
  // edge. Azimuth is not checked because every heading meets at the zenith.
  const auto up = unprojectToAzAlt(fish, {400, 300 - fish.fisheyeScale * std::numbers::pi / 2});
  ASSERT_TRUE(up);
  EXPECT_NEAR(up->altitude, 90, 1e-9);
}

TEST(ViewUnprojection, PointsBeyondTheShownConeHaveNoDirection) {
  const ViewProjection fish = projectionOf(ViewProjectionKind::fisheye, 0, 0, 0, 180);
  // The fisheye stops at kFisheyeMaxOffAxis. The sphere view goes on to π, straight behind the
  // camera, beyond which no off-axis angle exists. Testing 1e-6 px either side pins both limits.
  const double edge = fish.fisheyeScale * kFisheyeMaxOffAxis;
  EXPECT_TRUE(unprojectToAzAlt(fish, {400 + edge - 1e-6, 300}));
  EXPECT_FALSE(unprojectToAzAlt(fish, {400 + edge + 1e-6, 300}));

  const ViewProjection sphere = projectionOf(ViewProjectionKind::sphere360, 0, 0, 0, 180);
  const double rim = sphere.fisheyeScale * std::numbers::pi;
  EXPECT_TRUE(unprojectToAzAlt(sphere, {400 + rim - 1e-6, 300}));
  EXPECT_FALSE(unprojectToAzAlt(sphere, {400 + rim + 1e-6, 300}));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Every ordered comparison with NaN is false, so a plain "beyond the edge" check would let it
  // through.
  EXPECT_FALSE(unprojectToAzAlt(fish, {nan, 300}));
  // A zero field puts tan(0) in the focal scale's divisor, so even the picture's centre has no
  // direction.
  EXPECT_FALSE(unprojectToAzAlt(projectionOf(ViewProjectionKind::rectilinear, 0, 0, 0, 0), {400, 300}));

  // Directions behind a rectilinear camera do not project; the fisheye shows
  // the side but not straight behind.
  const ViewProjection flat = projectionOf(ViewProjectionKind::rectilinear, 0, 0, 0, 60);
  EXPECT_FALSE(projectAltAz(flat, 180, 0));
  // Exactly sideways the depth along the line of sight is zero, and the perspective division has
  // no usable result.
  EXPECT_FALSE(projectAltAz(flat, 90, 0));
  EXPECT_TRUE(projectAltAz(fish, 90, 0));
  EXPECT_FALSE(projectAltAz(fish, 180, 0));
  EXPECT_FALSE(projectAltAz(flat, nan, 0));
}

TEST(ScreenTriangle, PointInsideByEdgeSigns) {
  const common::PlanePoint a{0, 0}, b{10, 0}, c{0, 10};
  struct Case {
    common::PlanePoint p;
    bool inside;
  };
  // Edges and corners count as inside: (5, 5) lies on the slanted edge x + y = 10, and (6, 6) just
  // past it.
  const Case cases[] = {{{2, 2}, true}, {{5, 0}, true}, {{0, 0}, true}, {{5, 5}, true},
                        {{6, 6}, false}, {{-0.1, 2}, false}, {{2, -0.1}, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.p.x << "," << k.p.y);
    EXPECT_EQ(pointInScreenTriangle(k.p, a, b, c), k.inside);
    EXPECT_EQ(pointInScreenTriangle(k.p, a, c, b), k.inside);  // the other winding
  }
}

TEST(ScreenTriangle, UsableNeedsFiniteCornersOverlapAndArea) {
  const ViewportSize viewport{100, 50};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    common::PlanePoint a, b, c;
    bool usable;
  };
  // Twice the area must be at least 4 square pixels: 2 × 2 = 4 passes and 1.8 × 2.2 = 3.96 fails.
  // Touching the picture's border is enough to overlap it.
  const Case cases[] = {
      {"doubled area exactly 4", {10, 10}, {12, 10}, {10, 12}, true},
      {"doubled area 3.96", {10, 10}, {11.8, 10}, {10, 12.2}, false},
      {"sliver on a line", {10, 10}, {20, 20}, {30, 30}, false},
      {"overlapping the left edge", {-20, 10}, {1, 10}, {-20, 30}, true},
      {"left of the picture", {-20, 10}, {-1, 10}, {-20, 30}, false},
      {"below the picture", {10, 51}, {30, 51}, {10, 80}, false},
      {"touching the bottom edge", {10, 50}, {30, 50}, {10, 80}, true},
      {"a corner not finite", {10, 10}, {nan, 10}, {10, 30}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(isUsableScreenTriangle(k.a, k.b, k.c, viewport), k.usable);
  }
}

TEST(ScreenTriangle, FacingAwayFromTheEye) {
  // Counter-clockwise seen from above: the normal points up.
  const std::array<base::LocalVector, 3> floor{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
  EXPECT_TRUE(facesAwayFromEye(floor, {0.2, 0.2, -5}));   // eye below the floor
  EXPECT_FALSE(facesAwayFromEye(floor, {0.2, 0.2, 5}));   // eye above sees its front
  EXPECT_TRUE(facesAwayFromEye(floor, {5, 5, 0}));        // edge-on counts as away
  // Swapping two corners reverses the winding and so the normal, and the eye above now sees the
  // back.
  const std::array<base::LocalVector, 3> flipped{floor[0], floor[2], floor[1]};
  EXPECT_TRUE(facesAwayFromEye(flipped, {0.2, 0.2, 5}));
}

}  // namespace
}  // namespace orvane::viewfinder
