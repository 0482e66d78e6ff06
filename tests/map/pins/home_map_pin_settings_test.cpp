/*
 * Covers the stored settings of the camera and scene pins: focal length, direction, aim, ground
 * elevations, heights and the remembered elevation spots. The settings object, the preferences and
 * the elevation store are shared by the whole process, so the fixture resets the state around each
 * test and routes the viewfinder port into vectors. A typical test calls a setter through runTask,
 * then compares the observable value, the stored preference and the calls the port received.
 * Generation counters are compared with a value read beforehand, since they tell whether a change
 * was counted as a new one.
 */
#include "map/pins/home_map_pin_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/terrain/camera_pin_ground_state.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ports.h"
#include "map/pins/scene_from_marker.h"
#include "map/state/home_map_camera_loading.h"
#include "platform/core/preferences.h"
#include "support/task_runner.h"
#include "user_data/camera_elevation/camera_elevation_store.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

constexpr common::GeoPoint kScene{46.55, 7.95};

class HomeMapPinSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    // These functions capture the fixture, so TearDown has to empty the port before the fixture is
    // destroyed.
    pinSettingsViewfinderPort.fill({
        .setViewfinderAim = [this](double pitch, double yaw) -> QCoro::Task<> {
          aims.emplace_back(pitch, yaw);
          co_return;
        },
        .setViewfinderRotationMode = [this](bool portrait) { rotations.push_back(portrait); },
        .setHomeMapCameraPitch = [this](double pitchDeg) {
          mapPitches.push_back(pitchDeg);
          // The recorded pitch is also written back to the settings, so cameraPitchDeg follows an
          // aim here as well.
          settings().cameraPitchDeg().setValue(pitchDeg);
        },
    });
  }
  void TearDown() override {
    pinSettingsViewfinderPort.fill({});
    reset();
  }
  // Runs before and after a test, because the ground elevation, the explicit flag and the host
  // model ids live in process-wide objects and would otherwise carry over into the next one. The
  // elevation store is not touched here.
  static void reset() {
    map::resetHomeMapCameraStateForTesting();
    cameraGroundElevationOverride().setValue(std::nullopt);
    appliedCameraElevation().setValue(std::nullopt);
    common::CameraPinGroundState::instance().explicitGroundElevationSet = false;
    settings().setCameraHostModelIds({});
    settings().cameraAimEvent().setValue(std::nullopt);
  }
  static HomeMapPinSettings& settings() { return homeMapPinSettings(); }
  static platform::Preferences& prefs() { return platform::Preferences::instance(); }

  std::vector<std::pair<double, double>> aims;
  std::vector<bool> rotations;
  std::vector<double> mapPitches;
};

TEST_F(HomeMapPinSettingsTest, FocalAndDirectionAreClampedAndWrappedBeforeTheyAreStored) {
  struct Case {
    double given, focal;
  };
  // The focal length is held between 4 and 3000, so 2 becomes 4 and 5000 becomes 3000; the
  // preference must hold the clamped value, not the given one.
  for (const Case& c : {Case{2, 4}, Case{5000, 3000}, Case{85, 85}}) {
    runTask(settings().setCameraFocalMm(c.given));
    EXPECT_EQ(settings().cameraFocalMm().value(), c.focal);
    EXPECT_EQ(prefs().getDouble("PREF_HOME_MAP_CAMERA_FOCAL_MM"), c.focal);
  }
  struct Turn {
    double given, direction;
  };
  // Directions are brought into [0, 360). For example -720.5 is two full turns and half a degree
  // below zero, which leaves 359.5.
  for (const Turn& t : {Turn{-30, 330}, Turn{720, 0}, Turn{-720.5, 359.5}, Turn{359.25, 359.25}}) {
    runTask(settings().setCameraDirectionDeg(t.given));
    EXPECT_DOUBLE_EQ(settings().cameraDirectionDeg().value(), t.direction) << t.given;
    EXPECT_DOUBLE_EQ(*prefs().getDouble("PREF_HOME_MAP_CAMERA_DIRECTION_DEG"), t.direction);
  }
}

TEST_F(HomeMapPinSettingsTest, AimingClampsThePitchAndTellsTheViewfinder) {
  const int revision = settings().cameraAimRevision().value();
  // The arguments are direction and pitch in degrees, but the viewfinder receives pitch and yaw in
  // radians. Direction 370 wraps to 10; pitch -60 is about -1.047 rad and is clamped to -0.7.
  runTask(settings().aimCameraAt(370, -60));
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_DOUBLE_EQ(aims[0].first, -0.7);
  EXPECT_NEAR(aims[0].second, 10 * M_PI / 180, 1e-12);
  EXPECT_DOUBLE_EQ(settings().cameraDirectionDeg().value(), 10);
  ASSERT_EQ(mapPitches.size(), 1u);
  // The map gets the clamped pitch converted back to degrees: -0.7 * 180 / pi is about -40.107,
  // not the -60 that was asked for.
  EXPECT_NEAR(mapPitches[0], -40.107, 1e-3);
  EXPECT_EQ(settings().cameraAimRevision().value(), revision + 1);
  ASSERT_TRUE(settings().cameraAimEvent().value());
  EXPECT_DOUBLE_EQ(settings().cameraAimEvent().value()->pitchRad, -0.7);

  // Angles that are not numbers change nothing.
  runTask(settings().aimCameraAt(std::nan(""), 10));
  runTask(settings().aimCameraAt(20, std::numeric_limits<double>::infinity()));
  // The count is still 1 from the valid aim above, so a bad direction and a bad pitch are both
  // refused before the first step.
  EXPECT_EQ(aims.size(), 1u);
  EXPECT_EQ(settings().cameraAimRevision().value(), revision + 1);
}

TEST_F(HomeMapPinSettingsTest, AnAimNoLongerWantedStopsWhereItIs) {
  const int revision = settings().cameraAimRevision().value();
  int checks = 0;
  // Wanted for the first two checks: the viewfinder and the direction turn,
  // the map pitch and the aim event stay.
  runTask(settings().aimCameraAt(90, 45, [&] { return ++checks <= 2; }));
  EXPECT_EQ(aims.size(), 1u);
  EXPECT_DOUBLE_EQ(settings().cameraDirectionDeg().value(), 90);
  EXPECT_TRUE(mapPitches.empty());
  EXPECT_EQ(settings().cameraAimRevision().value(), revision);
  EXPECT_FALSE(settings().cameraAimEvent().value());
}

TEST_F(HomeMapPinSettingsTest, TheUsersCameraGroundReplacesTheRememberedSpot) {
  // A remembered spot is put in place first, so that its absence at the end shows the setter
  // removed it.
  settings().cameraSavedElevation().setValue(CameraElevationMatch{.elevation = 700, .radius = 5});
  const int before = settings().cameraElevationGeneration();
  runTask(settings().setCameraGroundElevation(812.5));
  EXPECT_EQ(settings().cameraGroundElevationM().value(), 812.5);
  EXPECT_TRUE(settings().cameraGroundElevationExplicit());
  // The step in the generation lets a lookup begun earlier be told apart from the present state.
  EXPECT_EQ(settings().cameraElevationGeneration(), before + 1);
  EXPECT_FALSE(settings().cameraSavedElevation().value());
  // Kept until the application quits: nothing is stored.
  EXPECT_FALSE(prefs().getDouble("PREF_HOME_MAP_CAMERA_GROUND_ELEVATION_M"));
}

TEST_F(HomeMapPinSettingsTest, PortraitReachesTheViewfinderOnlyWhenAsked) {
  runTask(settings().setCameraPortrait(true));
  // The orientation itself is still changed and stored; just the call to the viewfinder and its
  // revision are left out. That is why rotations keeps the single true while the setting ends as
  // false.
  runTask(settings().setCameraPortrait(false, /*applyToViewfinder=*/false));
  EXPECT_EQ(rotations, std::vector<bool>{true});
  EXPECT_EQ(settings().viewfinderRotationRevision().value(), 1);
  EXPECT_FALSE(settings().cameraPortrait().value());
  EXPECT_EQ(prefs().getBool("PREF_HOME_MAP_CAMERA_PORTRAIT"), false);
}

TEST_F(HomeMapPinSettingsTest, TheSceneGroundKnowsWhoSetIt) {
  runTask(settings().setSceneGroundElevation(1200));
  EXPECT_TRUE(settings().sceneGroundElevationExplicit());
  // An automatic value replaces the user's and clears the explicit flag, yet it is stored in the
  // same preference.
  runTask(settings().setSceneGroundElevationAuto(1210));
  EXPECT_FALSE(settings().sceneGroundElevationExplicit());
  EXPECT_EQ(prefs().getDouble("PREF_HOME_MAP_SCENE_GROUND_ELEVATION_M"), 1210);
  // Clearing the elevation also clears the flag and removes the key, so an absent value can't be
  // read back as an explicit one.
  runTask(settings().setSceneGroundElevation(std::nullopt));
  EXPECT_FALSE(settings().sceneGroundElevationExplicit());
  EXPECT_FALSE(prefs().getDouble("PREF_HOME_MAP_SCENE_GROUND_ELEVATION_M"));
  runTask(settings().saveSceneHeight(25));
  runTask(settings().saveSceneHeight(std::nullopt));
  EXPECT_FALSE(settings().sceneHeightM().value());
  EXPECT_FALSE(prefs().getDouble("PREF_HOME_MAP_SCENE_HEIGHT_M"));
}

TEST_F(HomeMapPinSettingsTest, RememberingTheSceneSpotWithoutAPinOnlySetsTheGround) {
  const int before = settings().sceneElevationGeneration();
  // The arguments are height, elevation and radius, as the next test shows. With no scene pin
  // there is no point to remember, so the elevation becomes the explicit ground and no row is
  // written.
  runTask(settings().saveSceneElevationHere(12, 900, 5));
  EXPECT_EQ(settings().sceneGroundElevationM().value(), 900);
  EXPECT_TRUE(settings().sceneGroundElevationExplicit());
  EXPECT_FALSE(settings().sceneSavedElevation().value());
  EXPECT_EQ(settings().sceneElevationGeneration(), before + 1);
  const auto store = runTask(user_data::openCameraElevationStore());
  ASSERT_TRUE(store);
  EXPECT_FALSE(user_data::findCameraElevation(*store, kScene));
}

TEST_F(HomeMapPinSettingsTest, TheSceneSpotIsRememberedAndForgotten) {
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  runTask(settings().saveSceneElevationHere(12, 900, 5));
  // The distance is 0 because the spot was saved at the pin itself.
  const CameraElevationMatch expected{.elevation = 900, .radius = 5, .distance = 0, .height = 12};
  EXPECT_EQ(settings().sceneSavedElevation().value(), expected);
  const auto store = runTask(user_data::openCameraElevationStore());
  ASSERT_TRUE(store);
  const auto row = user_data::findCameraElevation(*store, kScene);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->elevation, 900);
  EXPECT_EQ(row->height, 12);
  EXPECT_EQ(row->surfaceHeight, std::nullopt);

  const int before = settings().sceneElevationGeneration();
  // Forgetting clears the setting and deletes the row. The delete also matters for the test above,
  // which expects no row at kScene in the same store.
  runTask(settings().forgetSceneSavedElevation());
  EXPECT_EQ(settings().sceneElevationGeneration(), before + 1);
  EXPECT_FALSE(settings().sceneSavedElevation().value());
  EXPECT_FALSE(user_data::findCameraElevation(*store, kScene));
  placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
}

TEST_F(HomeMapPinSettingsTest, ASceneTargetWithoutElevationOrOffsetLeavesTheLookupInCharge) {
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  runTask(settings().setSceneGroundElevation(500));
  const int generation = settings().sceneElevationGeneration();
  // An offset of 0 says nothing about the ground, so the 500 set by the user and its explicit flag
  // both survive.
  runTask(settings().applySceneTargetElevation(generation, kScene, {.point = kScene, .groundOffsetM = 0.0}));
  EXPECT_EQ(settings().sceneGroundElevationM().value(), 500);
  EXPECT_TRUE(settings().sceneGroundElevationExplicit());
  // The same generation is still accepted, and a real elevation replaces even an explicit one. The
  // result is marked as not set by the user.
  runTask(settings().applySceneTargetElevation(generation, kScene, {.point = kScene, .groundElevationM = 640.0}));
  EXPECT_EQ(settings().sceneGroundElevationM().value(), 640);
  EXPECT_FALSE(settings().sceneGroundElevationExplicit());
  placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
}

TEST_F(HomeMapPinSettingsTest, RooftopAnswers) {
  int published = 0;
  const auto listening = settings().cameraHostModelIdsChanges().addListener([&] { ++published; });
  // With both flags false the answer is ignored: no host building is published and no ground is
  // set.
  runTask(settings().applyRooftopAnswer("b1", 400, 20, false, false));
  EXPECT_EQ(published, 0);
  EXPECT_FALSE(settings().cameraGroundElevationM().value());

  runTask(settings().applyRooftopAnswer("b1", 400, 20, true, true));
  // The camera's ground becomes the roof, the building's base plus its height: 400 + 20.
  EXPECT_EQ(settings().cameraGroundElevationM().value(), 420);
  EXPECT_EQ(settings().cameraHostModelIds().value(), std::set<std::string>{"b1"});
  EXPECT_EQ(published, 1);
  // The same building again publishes nothing.
  runTask(settings().applyRooftopAnswer("b1", 400, 20, false, true));
  EXPECT_EQ(published, 1);

  common::CameraMarkerCandidate fromSea;
  fromSea.height = 380;
  // A height that is already an elevation is returned as the base unchanged, 380.
  fromSea.heightIsElevation = true;
  EXPECT_EQ(runTask(settings().rooftopBaseElevation(fromSea)), 380);
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

TEST_F(HomeMapPinSettingsTest, AnOnlineMarkerPlacesTheSceneWithItsClampedHeightAndGround) {
  // The first argument says whether the marker carries an absolute elevation, and the last is that
  // elevation. The 25000 passes the limit for a height and is cut, while the elevation is taken
  // over as it is.
  runTask(placeSceneFromMarker(true, 25000, "Summit", kScene, 2970));
  EXPECT_EQ(scenePinLocation().value(), kScene);
  EXPECT_EQ(sceneLabel().value(), "Summit");
  EXPECT_EQ(settings().sceneHeightM().value(), 10000) << "clamped to 10000 m";
  EXPECT_EQ(settings().sceneGroundElevationM().value(), 2970) << "an absolute elevation is the ground";

  // A height without an elevation is stored as it is.
  runTask(placeSceneFromMarker(false, 120, "Tower", common::GeoPoint{46.6, 7.9}, 0));
  EXPECT_EQ(sceneLabel().value(), "Tower");
  EXPECT_EQ(settings().sceneHeightM().value(), 120);
}

}  // namespace
}  // namespace orvane::map
