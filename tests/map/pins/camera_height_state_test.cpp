/*
 * Checks how the camera's eye and ground elevation follow from its own height, a linked marker and
 * a ground override, and how scene values reach the preferences. The values live in global state,
 * so the fixture resets them around each test. The setters are then called and both the live value
 * and the stored one are read back.
 */
#include "map/pins/camera_height_state.h"

#include <gtest/gtest.h>

#include <limits>

#include "map/state/home_map_camera_loading.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

class CameraHeightState : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    map::resetHomeMapCameraStateForTesting();
    cameraMarkerLink().setValue(std::nullopt);
    cameraGroundElevationOverride().setValue(std::nullopt);
    // The state object is a singleton, so a flag set by one test would otherwise still be set in
    // the next.
    common::CameraPinGroundState::instance().explicitGroundElevationSet = false;
  }
};

TEST_F(CameraHeightState, TheLinkedMarkerDecidesEyeAndGround) {
  struct Case {
    const char* name;
    std::optional<CameraMarkerLink> link;
    std::optional<double> override;
    double eye;
    std::optional<double> ground;
  };
  // A marker measured from its ground adds to the eye, 1.5 + 12 = 13.5, and leaves the ground
  // alone. One measured from sea level leaves the eye at 1.5 and supplies the ground itself, so 12
  // wins over the override of 300.
  const std::vector<Case> cases{
      {"no marker", std::nullopt, 300, 1.5, 300},
      {"no marker, no override", std::nullopt, std::nullopt, 1.5, std::nullopt},
      {"a marker from its ground adds to the eye", CameraMarkerLink{"Deck", 12, false, 3}, std::nullopt, 13.5,
       std::nullopt},
      {"a marker from its ground leaves the override", CameraMarkerLink{"Deck", 12, false, 3}, 300, 13.5, 300},
      {"a marker from sea level is the ground", CameraMarkerLink{"Tower", 12, true, 3}, 300, 1.5, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cameraHeight().setValue(1.5);
    cameraMarkerLink().setValue(c.link);
    cameraGroundElevationOverride().setValue(c.override);
    EXPECT_DOUBLE_EQ(cameraEyeElevation(), c.eye);
    EXPECT_EQ(cameraGroundElevation(), c.ground);
  }
}

TEST_F(CameraHeightState, AnExplicitGroundElevationStartsANewGeneration) {
  auto& ground = common::CameraPinGroundState::instance();
  // Compared with the earlier value because the counter need not start at zero.
  const int before = ground.groundCheckGeneration();
  setCameraGroundElevation(512.5);
  EXPECT_EQ(cameraGroundElevationOverride().value(), 512.5);
  EXPECT_TRUE(ground.explicitGroundElevationSet);
  EXPECT_EQ(ground.groundCheckGeneration(), before + 1);
  // An infinite elevation is treated as none: the override is emptied and the explicit flag is
  // taken back.
  setCameraGroundElevation(std::numeric_limits<double>::infinity());
  EXPECT_EQ(cameraGroundElevationOverride().value(), std::nullopt);
  EXPECT_FALSE(ground.explicitGroundElevationSet);
}

TEST_F(CameraHeightState, SceneValuesAreStoredAndRemoved) {
  auto& prefs = platform::Preferences::instance();
  saveSceneHeight(25);
  setSceneGroundElevation(640);
  EXPECT_EQ(prefs.getDouble(user_data::kPrefSceneHeightM), 25);
  EXPECT_EQ(prefs.getDouble(user_data::kPrefSceneGroundElevationM), 640);
  EXPECT_EQ(sceneGroundElevation().value(), 640);
  // An empty value removes the key instead of storing a placeholder, so a missing key means that
  // nothing is set.
  saveSceneHeight(std::nullopt);
  setSceneGroundElevation(std::nullopt);
  EXPECT_FALSE(prefs.containsKey(user_data::kPrefSceneHeightM));
  EXPECT_FALSE(prefs.containsKey(user_data::kPrefSceneGroundElevationM));
  EXPECT_EQ(sceneHeight().value(), std::nullopt);
}

}  // namespace
}  // namespace orvane::map
