/*
 * Calls the home map camera helpers directly and checks what they publish, store or request. They
 * work on one shared camera state, which the fixture resets together with the selected camera
 * before and after each test. Requests to the pins and overlays go through a port that the fixture
 * fills with recorders, so a test can tell a request made from one held back.
 */
#include "map/state/home_map_camera_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/geo/geodesy.h"
#include "common/settings/camera_preferences.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/ports.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using user_data::kPrefCameraFocusDistanceM;
using user_data::kPrefCameraFocusTracksScene;

class HomeMapCameraHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeMapCameraStateForTesting();
    common::selectedCameraNotifier().setValue(std::nullopt);
  }
  void TearDown() override {
    resetHomeMapCameraStateForTesting();
    common::selectedCameraNotifier().setValue(std::nullopt);
  }

  HomeMapCameraState& state() { return homeMapCameraState(); }
  platform::Preferences& prefs() { return platform::Preferences::instance(); }

  // What the helpers asked of the pins and overlays.
  std::vector<std::pair<double, double>> heights;
  std::vector<double> directions;
  std::vector<double> focusDistances;
  // Declared after the three lists, so the recorders are gone before the lists they write to are
  // destroyed. Height and direction are only recorded and leave the state unchanged, while the
  // focus distance is also published to the state.
  testing::ScopedPortFill<HomeMapCameraSettersPort> port{homeMapCameraSettersPort, [this](HomeMapCameraSettersPort& p) {
    p.setCameraHeight = [this](double height, double surface) { heights.emplace_back(height, surface); };
    p.setCameraDirectionDeg = [this](double azimuth) { directions.push_back(azimuth); };
    p.setCameraFocusDistance = [this](double metres) {
      focusDistances.push_back(metres);
      state().cameraFocusDistanceM.setValue(metres);
    };
  }};
};

TEST_F(HomeMapCameraHelpersTest, FocusFollowsTheSceneWithoutStoringIt) {
  prefs().setDouble(kPrefCameraFocusDistanceM, 10);
  state().cameraPinPoint.setValue(GeoPoint{45, 7});
  state().scenePinPoint.setValue(GeoPoint{45.01, 7});
  // The restore wires the pins to the focus; here the helper is called as the listeners would.
  setFocusTracksScene(true);
  EXPECT_EQ(prefs().getBool(kPrefCameraFocusTracksScene), true);
  // Switching on publishes the distance at once, with no separate update call: 0.01 degrees of
  // latitude is roughly 1.1 km.
  const double first = state().cameraFocusDistanceM.value();
  EXPECT_NEAR(first, common::geodesicDistance({45, 7}, {45.01, 7}), 1e-6);

  state().scenePinPoint.setValue(GeoPoint{45.02, 7});
  updateFocusFromScene(state());
  EXPECT_GT(state().cameraFocusDistanceM.value(), first);
  EXPECT_EQ(prefs().getDouble(kPrefCameraFocusDistanceM), 10.0) << "the stored focus stays the fixed one";

  const double followed = state().cameraFocusDistanceM.value();
  setFocusTracksScene(false);
  EXPECT_EQ(prefs().getBool(kPrefCameraFocusTracksScene), false);
  state().scenePinPoint.setValue(GeoPoint{45.03, 7});
  // The scene has moved, but with the switch off the update must leave the published distance
  // alone.
  updateFocusFromScene(state());
  EXPECT_EQ(state().cameraFocusDistanceM.value(), followed) << "switching off keeps the last published value";
}

TEST_F(HomeMapCameraHelpersTest, LinkFocusValues) {
  // "Scene" and "SUBJECT" both turn following on, whatever their case. Zero, negative numbers,
  // other text and an empty value change nothing, not even the switch.
  applyFocusDistanceParameter("Scene");
  EXPECT_TRUE(state().focusTracksScene.value());
  for (const char* ignored : {"0", "-3", "far", ""}) {
    applyFocusDistanceParameter(ignored);
    EXPECT_TRUE(state().focusTracksScene.value()) << ignored;
  }
  // Following the scene does not go through the focus setter either; a fixed distance such as 25
  // does, and it turns following off.
  EXPECT_TRUE(focusDistances.empty());

  applyFocusDistanceParameter("25");
  EXPECT_FALSE(state().focusTracksScene.value());
  EXPECT_EQ(focusDistances, std::vector<double>{25});
  applyFocusDistanceParameter("SUBJECT");
  EXPECT_TRUE(state().focusTracksScene.value());
}

TEST_F(HomeMapCameraHelpersTest, EyeHeightFollowsLowCameras) {
  // The limit is inclusive: up to 3 m the camera height is the eye height, and above it the eye
  // height falls back to 1.5 m.
  state().cameraHeightM.setValue(3);
  EXPECT_EQ(eyeHeightMetres(), 3);
  state().cameraHeightM.setValue(3.5);
  EXPECT_EQ(eyeHeightMetres(), 1.5);
}

TEST_F(HomeMapCameraHelpersTest, UpperLevelHeightOnlyWhileTheCameraStaysPut) {
  const GeoPoint spot{45, 7};
  state().cameraPinPoint.setValue(GeoPoint{45.000005, 7});  // about 0.56 m away
  acceptUpperLevelHeight({.spot = spot, .groundElevationM = 200, .topElevationM = 235, .cameraHeightM = 1.6});
  acceptUpperLevelHeight({.spot = spot, .groundElevationM = 200, .topElevationM = 235, .cameraHeightM = 2000});
  // The surface height is top minus ground, 235 - 200 = 35 m. The camera height passes through as
  // 1.6 but is capped at 1000 when 2000 is asked for.
  EXPECT_EQ(heights, (std::vector<std::pair<double, double>>{{1.6, 35}, {1000, 35}}));

  heights.clear();
  state().cameraPinPoint.setValue(GeoPoint{45.00002, 7});  // about 2.2 m away
  acceptUpperLevelHeight({.spot = spot, .groundElevationM = 200, .topElevationM = 235, .cameraHeightM = 1.6});
  // Without a camera pin there is nothing to compare the spot with, so the height is dropped as it
  // is for a moved pin.
  state().cameraPinPoint.setValue(std::nullopt);
  acceptUpperLevelHeight({.spot = spot, .groundElevationM = 200, .topElevationM = 235, .cameraHeightM = 1.6});
  EXPECT_TRUE(heights.empty());
}

TEST_F(HomeMapCameraHelpersTest, HalfAngleOfView) {
  // With no camera selected the sensor is 36 x 24 mm: atan(18 / 50) is 19.8 degrees. Portrait uses
  // half the short side, 12 mm, and the sensor below gives 15.6 / 2 = 7.8 mm.
  state().cameraFocalMm.setValue(50);
  EXPECT_NEAR(halfHorizontalViewAngle(), 19.8, 0.05) << "full frame, landscape";
  state().cameraPortrait.setValue(true);
  EXPECT_NEAR(halfHorizontalViewAngle(), std::atan(12.0 / 50) * 180 / M_PI, 1e-9);
  common::CameraSensor apsc;
  apsc.name = "APS-C";
  apsc.widthMm = 23.5;
  apsc.heightMm = 15.6;
  common::selectedCameraNotifier().setValue(apsc);
  EXPECT_NEAR(halfHorizontalViewAngle(), std::atan(7.8 / 50) * 180 / M_PI, 1e-9);
  // Unclamped, atan(7.8 / 0.01) would be about 89.9 degrees.
  state().cameraFocalMm.setValue(0.01);
  EXPECT_EQ(halfHorizontalViewAngle(), 85) << "the full angle is held at 170 degrees";
  state().cameraFocalMm.setValue(3000);
  state().cameraPortrait.setValue(false);
  // Landscape again on the same sensor: atan(11.75 / 3000) is about 0.224 degrees, so long lenses
  // are not clamped.
  EXPECT_NEAR(halfHorizontalViewAngle(), 0.224, 0.001);
}

TEST_F(HomeMapCameraHelpersTest, AimsAtTheSceneWhenAskedOrWhenItIsOutOfView) {
  aimCameraAtScene();
  EXPECT_TRUE(directions.empty()) << "no pins";

  state().cameraPinPoint.setValue(GeoPoint{45, 7});
  state().scenePinPoint.setValue(GeoPoint{45.01, 7.01});
  const double bearing = common::bearingBetween({45, 7}, {45.01, 7.01});
  state().cameraDirectionDeg.setValue(bearing + 10);  // within the 35 mm half angle of about 27 degrees
  // With true the camera turns only if the scene is out of view; 10 degrees off is inside, so no
  // request is made. Without the argument it turns regardless.
  aimCameraAtScene(true);
  EXPECT_TRUE(directions.empty());
  aimCameraAtScene();
  state().cameraDirectionDeg.setValue(bearing + 200);
  aimCameraAtScene(true);
  // One request comes from the unconditional call and one from the call with the scene 160 degrees
  // off; the size is asserted before both are indexed.
  ASSERT_EQ(directions.size(), 2u);
  EXPECT_NEAR(directions[0], bearing, 1e-9);
  EXPECT_NEAR(directions[1], bearing, 1e-9);
}

}  // namespace
}  // namespace orvane::map
