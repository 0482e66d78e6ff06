/*
 * Works out the horizontal and vertical field of view of the sky overlay from a focal length or a
 * lens profile, and fits it to the camera frame and the view. Values outside the allowed range are
 * replaced by the defaults, for each axis on its own. Only a camera with both a profile and a
 * frame is then fitted: the frame's shape sets the vertical angle, and the shape of the view
 * decides what is cut.
 */
#include "viewfinder/overlays/core/camera_field_of_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

// The value is the angle across the diagonal if the flag is set, otherwise across the width.
LensFieldOfViewProfile fisheye(double value, bool diagonal) {
  return {.projection = LensProjection::fisheyeEquidistant, .fieldOfView = value, .diagonal = diagonal};
}

TEST(CameraFieldOfView, StartValuesBeforeFittingToTheView) {
  // At 50 mm the width gives 2·atan(18/50) = 39.60° and the height 2·atan(12/50) = 26.99°. An
  // equidistant fisheye spreads its angle evenly along the sensor: 180° over the 43.27 mm diagonal
  // leaves 180·36/43.27 = 149.77° for the width, and 180° over the width leaves 120° for the
  // height.
  const struct {
    const char* name;
    SkyOverlayCamera camera;
    double horizontal, vertical;
  } cases[] = {
      {"50 mm", {.focalLengthMode = true, .focalLengthMm = 50}, 39.60, 26.99},
      {"26.4 mm default", {}, 68.574, 48.888},
      {"fisheye, 180° diagonal", {.profile = fisheye(180, true)}, 149.77, 99.85},
      {"fisheye, 180° horizontal", {.profile = fisheye(180, false)}, 180, 120},
      {"profile without values", {.profile = LensFieldOfViewProfile{}}, 68.574, 48.888},
      {"profile values", {.profile = LensFieldOfViewProfile{.horizontal = 60, .vertical = 40}}, 60, 40},
      {"0.1 mm: beyond 170°, back to the defaults", {.focalLengthMode = true, .focalLengthMm = 0.1}, 68.574, 48.888},
      {"fisheye of 400°: beyond 220°", {.profile = fisheye(400, false)}, 68.574, 48.888},
      {"a rectilinear profile ignores its one value", {.profile = LensFieldOfViewProfile{.fieldOfView = 100}}, 68.574,
       48.888},
  };
  for (const auto& c : cases) {
    // None of these cases has a frame, so the 800 by 600 view does not change the angles.
    const CameraFieldOfView fov = cameraFieldOfView(c.camera, 800, 600);
    EXPECT_NEAR(fov.horizontal, c.horizontal, 0.01) << c.name;
    EXPECT_NEAR(fov.vertical, c.vertical, 0.01) << c.name;
  }
  // 52.8 is twice the default focal length of 26.4 mm, on a sensor of 36 by 24 mm.
  EXPECT_NEAR(kDefaultHorizontalFov, 2 * std::atan2(36, 52.8) * 180 / M_PI, 1e-9);
  EXPECT_NEAR(kDefaultVerticalFov, 2 * std::atan2(24, 52.8) * 180 / M_PI, 1e-9);
}

TEST(CameraFieldOfView, LowerLimitsOfBothModes) {
  // 0.2° stays in focal-length mode (limit 0.25) only when it is above the limit.
  const double f = 36 / (2 * std::tan(0.3 * M_PI / 360));  // 0.3° across
  const CameraFieldOfView narrow = cameraFieldOfView({.focalLengthMode = true, .focalLengthMm = f}, 800, 600);
  // The width is kept while the height falls back, so one rejected axis does not reset the other.
  EXPECT_NEAR(narrow.horizontal, 0.3, 1e-9);
  EXPECT_NEAR(narrow.vertical, kDefaultVerticalFov, 1e-9) << "0.2° is below 0.25°";
  const CameraFieldOfView profile = cameraFieldOfView({.profile = LensFieldOfViewProfile{.horizontal = 4.9, .vertical = 5}},
                                                      800, 600);
  EXPECT_NEAR(profile.horizontal, kDefaultHorizontalFov, 1e-9) << "below 5° outside focal-length mode";
  // Exactly 5° is still accepted.
  EXPECT_NEAR(profile.vertical, 5, 1e-9);
  const CameraFieldOfView nan = cameraFieldOfView(
      {.profile = LensFieldOfViewProfile{.horizontal = std::numeric_limits<double>::quiet_NaN()}}, 800, 600);
  // A value that is not a number is treated like one out of range and does not reach the result.
  EXPECT_NEAR(nan.horizontal, kDefaultHorizontalFov, 1e-9);
}

TEST(CameraFieldOfView, FittedToTheFrameAndTheView) {
  // The 50° vertical is not used once there is a frame: 60° across at 3 : 2 gives 2·atan(tan 30° /
  // 1.5), about 42.1°.
  const LensFieldOfViewProfile lens{.horizontal = 60, .vertical = 50};
  const auto expectedVertical = [](double horizontal, double aspect) {
    return 2 * std::atan(std::tan(horizontal * M_PI / 360) / aspect) * 180 / M_PI;
  };
  // A 3 : 2 frame in a 3 : 2 landscape view: the vertical from the frame's aspect, nothing cut.
  const CameraFieldOfView same = cameraFieldOfView({.profile = lens, .frame = FrameSize{6000, 4000}}, 900, 600);
  EXPECT_NEAR(same.horizontal, 60, 1e-9);
  EXPECT_NEAR(same.vertical, expectedVertical(60, 1.5), 1e-9);
  // A wider view (2 : 1) shows the frame's width: the vertical shrinks.
  const CameraFieldOfView wide = cameraFieldOfView({.profile = lens, .frame = FrameSize{6000, 4000}}, 1200, 600);
  // Here the vertical goes down from 42.1° to about 32.2°. The scaling is done on the tangents,
  // not on the angles.
  EXPECT_NEAR(wide.horizontal, 60, 1e-9);
  EXPECT_NEAR(wide.vertical,
              2 * std::atan(std::tan(expectedVertical(60, 1.5) * M_PI / 360) * 1.5 / 2) * 180 / M_PI, 1e-9);
  // A narrower view (4 : 3) cuts the sides.
  const CameraFieldOfView narrow = cameraFieldOfView({.profile = lens, .frame = FrameSize{6000, 4000}}, 800, 600);
  // The width comes down from 60° to about 54.3°, because a 4 : 3 view shows only 8/9 of the
  // frame's width.
  EXPECT_NEAR(narrow.horizontal, 2 * std::atan(std::tan(M_PI / 6) * (4.0 / 3) / 1.5) * 180 / M_PI, 1e-9);
  // A portrait view turns the landscape frame: the two swap, then fit 2 : 3.
  const CameraFieldOfView portrait = cameraFieldOfView({.profile = lens, .frame = FrameSize{6000, 4000}}, 600, 900);
  // After the swap the frame is 2 : 3, just like the view, so nothing is cut and the angles are
  // 42.1° by 60°.
  EXPECT_NEAR(portrait.horizontal, expectedVertical(60, 1.5), 1e-9);
  EXPECT_NEAR(portrait.vertical, 60, 1e-9);
  // Without a profile the frame changes nothing.
  const CameraFieldOfView bare = cameraFieldOfView({.frame = FrameSize{6000, 4000}}, 800, 600);
  EXPECT_NEAR(bare.horizontal, kDefaultHorizontalFov, 1e-9);
  EXPECT_NEAR(bare.vertical, kDefaultVerticalFov, 1e-9);
}

}  // namespace
}  // namespace orvane::viewfinder
