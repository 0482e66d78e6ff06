/*
 * Checks how wheel, pinch-like zoom ratios and drags change the camera's yaw, pitch and field of
 * view. Everything rests on pixelsPerRadian, the scale that turns a distance on the screen into an
 * angle. Zooming compares that scale before and after and turns the view by the difference, while
 * dragging divides the movement by it. Both then hold the pitch within its limits, and the aerial
 * drag applies the same scale to the drone's heading and gimbal instead.
 */
#include "viewfinder/page/core/viewport_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
// A landscape full frame: the 24 mm side spans the height.
constexpr ViewportSize kViewport{1000, 800};

ViewportLookInputs inputsFor(bool aerialMode = false) {
  return {.viewport = kViewport, .frame = {.viewport = kViewport}, .aerialMode = aerialMode};
}

// Yaw and pitch default to values other than zero, so a check that they are unchanged also fails
// if they are reset.
ViewfinderCameraPose poseWith(ViewfinderProjection projection, double fieldOfView, double yaw = 0.5,
                              double pitch = 0.1) {
  ViewfinderCameraPose pose;
  pose.projection = projection;
  pose.fieldOfView = fieldOfView;
  pose.yaw = yaw;
  pose.pitch = pitch;
  return pose;
}

TEST(ViewportLook, PixelsPerRadianFollowTheProjection) {
  struct Case {
    ViewfinderProjection projection;
    ViewportSize viewport;
    double fieldOfView;
    double expected;
  };
  // The fisheye scale is the height over the field, 1000 / (π / 2). The sphere's is 0.48 × 800 =
  // 384 px over π.
  const Case cases[] = {
      // 500 / tan(30°).
      {ViewfinderProjection::rectilinear, {1600, 1000}, 60 * kDeg, 866.0254},
      {ViewfinderProjection::fisheye, {1600, 1000}, kPi / 2, 636.6198},
      // 0.48 × the shorter side: the same for either orientation.
      {ViewfinderProjection::sphere360, {1000, 800}, kPi, 122.2310},
      {ViewfinderProjection::sphere360, {800, 1000}, kPi, 122.2310},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(pixelsPerRadian(c.projection, c.viewport, c.fieldOfView), c.expected, 1e-3)
        << static_cast<int>(c.projection);
  }
}

TEST(ViewportLook, OnlyTheDroneAndTheFullSphereLookStraightDown) {
  EXPECT_DOUBLE_EQ(minimumPitch(false, ViewfinderProjection::rectilinear), -0.7);
  EXPECT_DOUBLE_EQ(minimumPitch(false, ViewfinderProjection::fisheye), -0.7);
  EXPECT_DOUBLE_EQ(minimumPitch(false, ViewfinderProjection::sphere360), -kPi / 2);
  EXPECT_DOUBLE_EQ(minimumPitch(true, ViewfinderProjection::rectilinear), -kPi / 2);
}

TEST(ViewportLook, AWheelNotchDownWidensTheHalfFieldTangentByEToThePointTwo) {
  EXPECT_DOUBLE_EQ(wheelZoomRatio(0), 1);
  // The ratio is e^(−delta / 500). A ratio below 1 zooms out, since the half-field tangent is
  // divided by it: 1 / 0.8187 = 1.2214.
  EXPECT_NEAR(wheelZoomRatio(100), 0.818730753, 1e-9);
  EXPECT_NEAR(wheelZoomRatio(-100), 1.221402758, 1e-9);
  const ViewfinderCameraPose pose = poseWith(ViewfinderProjection::rectilinear, 40 * kDeg);
  const ViewfinderCameraPose wider = zoomAboutPoint(pose, {500, 400}, wheelZoomRatio(100), inputsFor());
  EXPECT_NEAR(std::tan(wider.fieldOfView / 2) / std::tan(pose.fieldOfView / 2), 1.221402758, 1e-9);
}

TEST(ViewportLook, ZoomAboutThePointKeepsTheDirectionUnderIt) {
  // Centre: only the field changes.
  const ViewfinderCameraPose rect = poseWith(ViewfinderProjection::rectilinear, 60 * kDeg);
  const ViewfinderCameraPose centred = zoomAboutPoint(rect, {500, 400}, 2, inputsFor());
  EXPECT_DOUBLE_EQ(centred.yaw, rect.yaw);
  EXPECT_DOUBLE_EQ(centred.pitch, rect.pitch);
  // The ratio divides the tangent, not the angle: atan(tan 30° / 2) = 16.1021°, doubled.
  EXPECT_NEAR(centred.fieldOfView, 32.2042275 * kDeg, 1e-9);

  // 400 px right and 200 px up at 692.82 px/rad, then 1385.64: the yaw turns
  // by atan(400/692.82) − atan(400/1385.64) = 30° − 16.1021°, the pitch by
  // atan(200/692.82) − atan(200/1385.64).
  const ViewfinderCameraPose offCentre = zoomAboutPoint(rect, {900, 200}, 2, inputsFor());
  EXPECT_NEAR((offCentre.yaw - rect.yaw) / kDeg, 13.8978862, 1e-6);
  EXPECT_NEAR((offCentre.pitch - rect.pitch) / kDeg, 7.8889031, 1e-6);

  // The angular projections shift by plain ratios: 200 / 509.30 − 200 / 1018.59.
  const ViewfinderCameraPose fisheye = poseWith(ViewfinderProjection::fisheye, kPi / 2);
  const ViewfinderCameraPose zoomed = zoomAboutPoint(fisheye, {700, 400}, 2, inputsFor());
  // For the fisheye the ratio divides the field itself, so π / 2 becomes π / 4 and the scale
  // doubles exactly.
  EXPECT_NEAR(zoomed.fieldOfView, kPi / 4, 1e-12);
  EXPECT_NEAR(zoomed.yaw - fisheye.yaw, 0.1963495, 1e-6);
  EXPECT_DOUBLE_EQ(zoomed.pitch, fisheye.pitch);
}

TEST(ViewportLook, ZoomStopsAtTheFrameLimitsOnBothSides) {
  // The narrowest view of the 24 mm side: 2 atan(24 / 6000); the widest
  // rectilinear 2 atan(2.25).
  const double narrowest = 2 * std::atan(24.0 / 6000);
  const double widest = 2 * std::atan(2.25);
  const ViewfinderCameraPose pose = poseWith(ViewfinderProjection::rectilinear, 60 * kDeg);
  // The ratios that land exactly on each limit, about 144.3 and 0.257. Zooming in, 0.99 of the
  // ratio stops short and 1.01 overshoots; zooming out it is the reverse.
  const double toNarrowest = std::tan(pose.fieldOfView / 2) / std::tan(narrowest / 2);
  const double toWidest = std::tan(pose.fieldOfView / 2) / 2.25;
  EXPECT_NEAR(zoomAboutPoint(pose, {500, 400}, toNarrowest * 0.99, inputsFor()).fieldOfView,
              2 * std::atan(std::tan(narrowest / 2) / 0.99), 1e-12);
  EXPECT_DOUBLE_EQ(zoomAboutPoint(pose, {500, 400}, toNarrowest * 1.01, inputsFor()).fieldOfView, narrowest);
  EXPECT_NEAR(zoomAboutPoint(pose, {500, 400}, toWidest * 1.01, inputsFor()).fieldOfView, 2 * std::atan(2.25 / 1.01),
              1e-12);
  EXPECT_DOUBLE_EQ(zoomAboutPoint(pose, {500, 400}, toWidest * 0.99, inputsFor()).fieldOfView, widest);

  // At a limit the view does not move: the point's angle is unchanged.
  const ViewfinderCameraPose atLimit = poseWith(ViewfinderProjection::rectilinear, widest);
  // The turn must come from the field actually reached, not from the requested ratio of 0.5.
  // Otherwise the view would drift with each further zoom step at the limit.
  const ViewfinderCameraPose stuck = zoomAboutPoint(atLimit, {900, 100}, 0.5, inputsFor());
  EXPECT_NEAR(stuck.yaw, atLimit.yaw, 1e-12);
  EXPECT_NEAR(stuck.pitch, atLimit.pitch, 1e-12);
}

TEST(ViewportLook, ADragTurnsTheViewWithTheFingerWithinThePitchLimits) {
  const ViewfinderCameraPose pose = poseWith(ViewfinderProjection::rectilinear, 60 * kDeg);
  const double k = 400 / std::tan(30 * kDeg);
  // The scene follows the finger: k is 692.8 px/rad, so 100 px to the right turns the yaw left by
  // about 0.144 rad and 50 px down raises the pitch by about 0.072.
  const ViewfinderCameraPose turned = lookByDrag(pose, {100, 50}, inputsFor());
  EXPECT_DOUBLE_EQ(turned.yaw, pose.yaw - 100 / k);
  EXPECT_DOUBLE_EQ(turned.pitch, pose.pitch + 50 / k);
  EXPECT_EQ(turned.fieldOfView, pose.fieldOfView);

  struct Case {
    ViewfinderProjection projection;
    bool aerial;
    double lowest;
  };
  const Case cases[] = {
      {ViewfinderProjection::rectilinear, false, -0.7},
      {ViewfinderProjection::fisheye, false, -0.7},
      {ViewfinderProjection::sphere360, false, -kPi / 2},
      {ViewfinderProjection::rectilinear, true, -kPi / 2},
  };
  for (const Case& c : cases) {
    const ViewfinderCameraPose start =
        poseWith(c.projection, c.projection == ViewfinderProjection::sphere360 ? kPi : 1);
    // 5000 px is more than 6 rad at each of these scales, so the pitch overshoots and the result
    // is the limit itself.
    EXPECT_DOUBLE_EQ(lookByDrag(start, {0, -5000}, inputsFor(c.aerial)).pitch, c.lowest)
        << static_cast<int>(c.projection) << c.aerial;
    EXPECT_DOUBLE_EQ(lookByDrag(start, {0, 5000}, inputsFor(c.aerial)).pitch, kPi / 2);
  }
  // A zoom about a point near the top edge never lifts the pitch past straight up.
  const ViewfinderCameraPose high = poseWith(ViewfinderProjection::rectilinear, 100 * kDeg, 0, kPi / 2 - 0.01);
  // Keeping the direction under the point would lift the pitch by about 19°, from 50° to 30.8° off
  // the axis, but only 0.01 rad is left.
  EXPECT_DOUBLE_EQ(zoomAboutPoint(high, {500, 0}, 2, inputsFor()).pitch, kPi / 2);
}

TEST(ViewportLook, AOneFingerAerialDragTurnsTheDroneTwiceAsFar) {
  const ViewfinderCameraPose pose = poseWith(ViewfinderProjection::rectilinear, 60 * kDeg, 90 * kDeg, 0);
  const double k = 400 / std::tan(30 * kDeg);
  const double viewTurnDeg = (pose.yaw - lookByDrag(pose, {40, 0}, inputsFor()).yaw) / kDeg;
  AerialShotSettings shot;
  shot.gimbalPitchDeg = 30;
  const AerialShotSettings turned = aerialLookByDrag(shot, pose.yaw, {40, 0}, k);
  // 40 px is about 3.31° of the view, so the drone turns 6.62°. The heading starts from the view
  // yaw passed in, here 90°.
  EXPECT_NEAR(90 - turned.headingDeg, 2 * viewTurnDeg, 1e-9);
  EXPECT_DOUBLE_EQ(turned.gimbalPitchDeg, 30);

  struct Case {
    double viewYawDeg;
    ViewportOffset movement;
    double heading;
    double gimbal;
  };
  // One radian of drag (k px) is 114.59° of the drone.
  const Case cases[] = {
      {10, {k, 0}, 360 + 10 - 114.591559, 30},
      {350, {-k, 0}, 350 + 114.591559 - 360, 30},
      {0, {0, k / 10}, 0, 30 - 11.4591559},
      {0, {0, -k}, 0, 90},
      {0, {0, k}, 0, 0},
  };
  for (const Case& c : cases) {
    const AerialShotSettings next = aerialLookByDrag(shot, c.viewYawDeg * kDeg, c.movement, k);
    EXPECT_NEAR(next.headingDeg, c.heading, 1e-6) << c.viewYawDeg;
    EXPECT_NEAR(next.gimbalPitchDeg, c.gimbal, 1e-6) << c.viewYawDeg;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
