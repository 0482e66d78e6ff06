#include "viewfinder/page/core/street_view_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
const ViewportSize kSquare{800, 800};
const ViewportSize kLandscape{1600, 900};

// The horizontal angle (degrees) of a vertical field across a viewport.
double horizontalDeg(double verticalFov, ViewportSize viewport) {
  return 2 * std::atan(std::tan(verticalFov / 2) * viewport.width / viewport.height) / kDeg;
}

TEST(StreetViewZoom, WholeZoomsGiveTheServicesFieldsAcrossTheView) {
  // Street view halves the tangent of the half angle per zoom step, 90° at zoom 1.
  const struct {
    double zoom;
    double horizontalDeg;
  } cases[] = {{1, 90}, {0, 126.869897645844}, {2, 53.130102354156}, {3, 28.072486935853}};
  for (const auto& c : cases) {
    for (const ViewportSize viewport : {kSquare, kLandscape}) {
      EXPECT_NEAR(horizontalDeg(fovForStreetViewZoom(c.zoom, 1, viewport, 36), viewport), c.horizontalDeg, 1e-9)
          << c.zoom << " " << viewport.width;
    }
  }
  // A widened view needs a narrower lens for the same panorama.
  EXPECT_NEAR(fovForStreetViewZoom(1, 2, kSquare, 36), 2 * std::atan(0.5), 1e-12);
  // No height: the aspect is taken as 1.
  EXPECT_NEAR(fovForStreetViewZoom(1, 1, {800, 0}, 36), kPi / 2, 1e-12);
}

TEST(StreetViewZoom, FieldsAreHeldWithinTheRectilinearLimits) {
  const double widest = 2 * std::atan(2.25);
  // Zoom -3: tangent 16 across a square view, beyond the widest.
  EXPECT_DOUBLE_EQ(fovForStreetViewZoom(-3, 1, kSquare, 36), widest);
  // Zoom 8 across 16:9: tangent 2^-7 x 9/16 = 0.0044, below a 3000 mm lens's 0.006 on 36 mm.
  EXPECT_DOUBLE_EQ(fovForStreetViewZoom(8, 1, kLandscape, 36), 2 * std::atan(36.0 / 6000));
  // On a square view it stays (0.0078 > 0.006).
  EXPECT_NEAR(fovForStreetViewZoom(8, 1, kSquare, 36), 2 * std::atan(1.0 / 128), 1e-15);
}

TEST(StreetViewZoom, TheMinimumZoomIsThatOfTheWidestRectilinearView) {
  // 16:9: 2.25 x 16/9 = 4 = 2^2, so 1 - 2 = -1.
  EXPECT_NEAR(minimumStreetViewZoom(1, kLandscape), -1, 1e-12);
  // Square: 1 - log2(2.25).
  EXPECT_NEAR(minimumStreetViewZoom(1, kSquare), 1 - std::log2(2.25), 1e-12);
}

TEST(PanoramaPose, HeadingsTurnIntoOneTurnAndPitchesStayInTheirLimits) {
  const struct {
    double heading, pitch;
    double yawDeg, pitchRad;
  } cases[] = {
      // -0.7 rad is -40.107°: -40.1° stays, -40.2° is held.
      {-30, 0, 330, 0},    {725, 0, 5, 0},      {360, 10, 0, 10 * kDeg}, {0, -40.1, 0, -40.1 * kDeg},
      {0, -40.2, 0, -0.7}, {0, 95, 0, kPi / 2},
  };
  for (const auto& c : cases) {
    const PanoramaPose pose = panoramaPoseOf({.heading = c.heading, .pitch = c.pitch, .zoom = 1});
    EXPECT_NEAR(pose.yaw / kDeg, c.yawDeg, 1e-9) << c.heading;
    EXPECT_NEAR(pose.pitch, c.pitchRad, 1e-12) << c.pitch;
    EXPECT_FALSE(pose.answeredZoom);
  }
}

TEST(PanoramaPose, AStreetViewWiderThanTheViewfinderIsHeldAtItsMinimum) {
  const double widest = 2 * std::atan(2.25);
  const PanoramaReport report{.zoom = -2, .streetView = true, .viewport = kLandscape};
  const PanoramaPose held = panoramaPoseOf(report);
  ASSERT_TRUE(held.answeredZoom);
  EXPECT_NEAR(*held.answeredZoom, -1, 1e-12);
  EXPECT_NEAR(held.fieldOfView, widest, 1e-12);
  // Within the tolerance of 0.001 the reported zoom stands.
  PanoramaReport near = report;
  near.zoom = -1.0005;
  EXPECT_FALSE(panoramaPoseOf(near).answeredZoom);
  near.zoom = -1.0011;
  EXPECT_TRUE(panoramaPoseOf(near).answeredZoom);
  // A photo panorama is never answered.
  PanoramaReport photo = report;
  photo.streetView = false;
  EXPECT_FALSE(panoramaPoseOf(photo).answeredZoom);
  EXPECT_NEAR(panoramaPoseOf(photo).fieldOfView, widest, 1e-12);
}

TEST(PanoramaGesture, DragsTurnTheViewWithTheFingerAndPinchesScaleFromTheStart) {
  // 90° vertical field over 900 px: 2 tan(45°) / 900 rad per px.
  const double perPixel = 2.0 / 900;
  PanoramaGesture gesture{.yaw = 0.1,
                          .pitch = 0,
                          .fieldOfView = kPi / 2,
                          .pinchStartFov = kPi / 2,
                          .dx = 90,
                          .dy = 45,
                          .scale = 1,
                          .viewport = kLandscape};
  PanoramaGestureResult moved = panoramaGesturePose(gesture);
  EXPECT_NEAR(moved.yaw, 2 * kPi + 0.1 - 90 * perPixel, 1e-12);  // through north, back into one turn
  EXPECT_NEAR(moved.pitch, 45 * perPixel, 1e-12);
  EXPECT_EQ(moved.fieldOfView, kPi / 2);
  EXPECT_NEAR(moved.zoom, 1 - std::log2(16.0 / 9), 1e-12);

  // Scale 2 halves the starting half tangent, whatever the field is now.
  gesture.dx = gesture.dy = 0;
  gesture.scale = 2;
  gesture.fieldOfView = 1.0;
  EXPECT_NEAR(std::tan(panoramaGesturePose(gesture).fieldOfView / 2), 0.5, 1e-12);
  // A pinch out past the widest view is held there; the pitch stays within its limits.
  gesture.scale = 0.1;
  gesture.dy = 100000;
  const PanoramaGestureResult wide = panoramaGesturePose(gesture);
  EXPECT_DOUBLE_EQ(wide.fieldOfView, 2 * std::atan(2.25));
  EXPECT_DOUBLE_EQ(wide.pitch, kPi / 2);
  gesture.dy = -100000;
  EXPECT_DOUBLE_EQ(panoramaGesturePose(gesture).pitch, -0.7);
}

TEST(PhotoPanoramaFieldOfView, TheViewIsWidenedAcrossTheViewportWithinTwentyToOneTwenty) {
  EXPECT_NEAR(photoPanoramaFieldOfView(kPi / 2, 1, kSquare), 90, 1e-9);
  EXPECT_NEAR(photoPanoramaFieldOfView(2 * std::atan(0.5), 1, {0, 0}), 2 * std::atan(0.75) / kDeg, 1e-9);
  EXPECT_EQ(photoPanoramaFieldOfView(kPi / 2, 1, kLandscape), 120);
  EXPECT_EQ(photoPanoramaFieldOfView(0.1, 1, kSquare), 20);
}

TEST(StreetViewScripts, CallsCarryShortestNumbersAndKeepWholeOnesDecimal) {
  EXPECT_EQ(streetViewPovScript(330, -12.5, -1), "svSetPov(330.0, -12.5, -1.0)");
  EXPECT_EQ(streetViewPovScript(0.1, 0, std::nullopt), "svSetPov(0.1, 0.0, undefined)");
  EXPECT_EQ(streetViewTapScript(120, 45.25), "svTapAt(120.0, 45.25)");
}

}  // namespace
}  // namespace orvane::viewfinder
