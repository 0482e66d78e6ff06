/*
 * Checks the camera pose's starting values and its conversion into the pose that the projection
 * code draws from. Eye position and angles are carried over, the projection is mapped to its
 * drawing counterpart, and the scale is folded into the field of view. The last tests follow that
 * scale through to the drawn projection and around a half turn, where the tangent breaks down.
 */
#include "viewfinder/page/core/viewfinder_camera_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(ViewfinderCameraPose, StartsLevelWithTheFiftyMillimetreView) {
  const ViewfinderCameraPose pose;
  EXPECT_EQ(pose.pitch, 0.03);
  EXPECT_EQ(pose.yaw, 0);
  EXPECT_EQ(pose.roll, 0);
  EXPECT_NEAR(pose.fieldOfView, 0.6911, 1e-4);
  EXPECT_EQ(pose.projection, ViewfinderProjection::rectilinear);
  EXPECT_EQ(pose.fieldOfViewScale, 1);
}

TEST(ViewfinderCameraPose, RenderPoseCarriesTheEyeAndTheAngles) {
  const ViewfinderCameraPose pose{.eyeOffsetX = 12.5, .eyeOffsetY = -3, .eyeHeight = 1.7, .yaw = 2.1,
                                  .pitch = -0.2, .roll = 0.05, .fieldOfView = 0.9};
  const ViewCameraPose render = renderCameraPose(pose);
  // The scale is already part of fieldOfView by now, so rectilinearZoom is 1. With the pose's
  // default scale of 1 the angle stays at 0.9.
  EXPECT_EQ(render, (ViewCameraPose{.x = 12.5, .y = -3, .z = 1.7, .heading = 2.1, .pitch = -0.2, .roll = 0.05,
                                    .fieldOfView = 0.9, .projection = ViewProjectionKind::rectilinear,
                                    .rectilinearZoom = 1}));
  EXPECT_EQ(renderCameraPose({.projection = ViewfinderProjection::fisheye}).projection, ViewProjectionKind::fisheye);
  EXPECT_EQ(renderCameraPose({.projection = ViewfinderProjection::sphere360}).projection,
            ViewProjectionKind::sphere360);
}

// Whatever the projection, the drawn picture is that of the view whose half
// tangent is the pose's times the scale.
TEST(ViewfinderCameraPose, TheScaleWidensTheDrawnViewOfEveryProjection) {
  const ViewportSize size{800, 600};
  struct Case {
    ViewfinderProjection projection;
    double fieldOfView;
    double scale;
  };
  const Case cases[] = {
      {ViewfinderProjection::rectilinear, 0.6911, 1.4}, {ViewfinderProjection::rectilinear, 1.2, 0.8},
      {ViewfinderProjection::fisheye, 2.0, 1.3},        {ViewfinderProjection::sphere360, 1.5, 1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.projection));
    const ViewfinderCameraPose pose{.fieldOfView = c.fieldOfView, .projection = c.projection,
                                    .fieldOfViewScale = c.scale};
    const ViewProjection drawn = buildViewProjection(renderCameraPose(pose), size);
    // The scale multiplies the half tangent, not the angle. For 0.6911 and 1.4 that is 0.36 × 1.4
    // = 0.504, a view of about 0.934 and a focal scale of 300 / 0.504.
    const double wide = 2 * std::atan(std::tan(c.fieldOfView / 2) * c.scale);
    switch (c.projection) {
      case ViewfinderProjection::rectilinear:
        EXPECT_NEAR(drawn.focalScale, size.height / 2 / std::tan(wide / 2), 1e-9);
        break;
      case ViewfinderProjection::fisheye: EXPECT_NEAR(drawn.fisheyeScale, size.height / wide, 1e-9); break;
      case ViewfinderProjection::sphere360:
        // The sphere fits its view into 0.48 of the shorter side, where the fisheye above divides
        // the full height by the angle.
        EXPECT_NEAR(drawn.fisheyeScale, 0.48 * std::min(size.width, size.height) / wide, 1e-9);
        break;
    }
  }
}

// A fisheye may be wider than a half turn, where the half tangent has no
// meaning: such a view keeps its angle, and the scaled narrower ones meet it.
TEST(ViewfinderCameraPose, ViewsOfAHalfTurnOrMoreKeepTheirAngle) {
  EXPECT_EQ(scaledFieldOfView(3.3, 2), 3.3);
  EXPECT_EQ(scaledFieldOfView(kPi, 0.5), kPi);
  // Just below π the half tangent is huge, and doubling it only halves the distance to π: π −
  // 0.001 becomes about π − 0.0005. The scaled views therefore approach π without a jump at the
  // switch to unscaled angles.
  EXPECT_NEAR(scaledFieldOfView(kPi - 1e-9, 2), kPi, 1e-8);
  EXPECT_LT(scaledFieldOfView(kPi - 1e-3, 2), kPi);
  EXPECT_GT(scaledFieldOfView(kPi - 1e-3, 2), kPi - 1e-3);
  // A scale of 1 must return the angle exactly, without rounding from a tangent and back.
  EXPECT_EQ(scaledFieldOfView(1.1, 1), 1.1);
  EXPECT_EQ(renderCameraPose({.fieldOfView = 3.3, .projection = ViewfinderProjection::fisheye,
                              .fieldOfViewScale = 1.5})
                .fieldOfView,
            3.3);
}

}  // namespace
}  // namespace orvane::viewfinder
