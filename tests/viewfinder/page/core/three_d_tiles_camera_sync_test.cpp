/*
 * Checks what the 3D tiles view is told about the viewfinder. frameWidthFraction reduces frame and
 * viewport sizes to one share, and threeDTilesCameraOf carries that share along with the camera's
 * angles, turned from radians into degrees. The last check takes the result on through
 * threeDTilesSetCameraScript to the text of a script call.
 */
#include "viewfinder/page/core/three_d_tiles_camera_sync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "user_data/threed_tiles/core/three_d_tiles_page_scripts.h"

namespace orvane::viewfinder {
namespace {

using enum ViewfinderBackground;

// Even turns divide the frame's width by the view's, 600 / 1000 = 0.6; odd turns divide the
// heights, 400 / 500 = 0.8. Without a frame the share is 1, and a viewport side of zero gives 1
// too instead of a division by zero.
TEST(FrameWidthFraction, TheFramesShareAcrossTheViewOnlyWhereAFrameIsDrawn) {
  const struct {
    const char* name;
    FrameFractionInput input;
    double expected;
  } cases[] = {
      {"frame across a landscape view", {true, synthetic, 1000, 500, 600, 400, 0}, 0.6},
      {"half a turn keeps the width", {true, google3dTiles, 1000, 500, 600, 400, 2}, 0.6},
      {"a quarter turn lays the height across", {true, streetView, 1000, 500, 600, 400, 1}, 0.8},
      {"three quarter turns too", {true, synthetic, 1000, 500, 600, 400, 3}, 0.8},
      {"a picture draws no frame", {true, picture, 1000, 500, 600, 400, 0}, 1},
      {"a camera draws no frame", {true, camera, 1000, 500, 600, 400, 0}, 1},
      {"a fisheye draws no frame", {false, synthetic, 1000, 500, 600, 400, 0}, 1},
      {"no viewport width yet", {true, synthetic, 0, 500, 600, 400, 0}, 1},
      {"no viewport height yet", {true, synthetic, 1000, 0, 600, 400, 0}, 1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(frameWidthFraction(c.input), c.expected) << c.name;
}

TEST(ThreeDTilesCameraOf, DegreesAndTheScaledFieldOfViewReachTheView) {
  const double pi = std::numbers::pi;
  const user_data::ThreeDTilesCamera camera = threeDTilesCameraOf(
      {.yaw = pi / 2, .pitch = -pi / 18, .fieldOfView = pi / 3, .fieldOfViewScale = 1.5, .skyMaskOn = true}, 0.6);
  EXPECT_DOUBLE_EQ(camera.headingDeg, 90);
  EXPECT_DOUBLE_EQ(camera.pitchDeg, -10);
  // The scale acts on the tangent of the half angle, not on the angle: tan(30°) x 1.5 = 0.866
  // gives about 81.8°, where 60° x 1.5 would give 90°.
  EXPECT_NEAR(camera.fovYDeg, 2 * std::atan(std::tan(pi / 6) * 1.5) * 180 / pi, 1e-12);
  EXPECT_TRUE(camera.skylineEnabled);
  EXPECT_EQ(camera.frameWidthFraction, 0.6);
  EXPECT_NEAR(threeDTilesCameraOf({.fieldOfView = pi / 3}, 1).fovYDeg, 60, 1e-12);
  // Compared as text, so the order of the keys and the .0 on whole numbers count as well.
  EXPECT_EQ(user_data::threeDTilesSetCameraScript(threeDTilesCameraOf({.yaw = pi, .fieldOfView = pi / 2}, 1)),
            R"(g3dSetCamera({"headingDeg":180.0,"pitchDeg":0.0,"fovYDeg":90.0,"skylineEnabled":false,)"
            R"("frameWidthFraction":1.0}))");
}

}  // namespace
}  // namespace orvane::viewfinder
