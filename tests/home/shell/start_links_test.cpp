/*
 * Checks three links that are set up once per process: both map pins feed the camera-to-scene
 * distance, the camera's and the lens's focal length follow each other, and a changed ephemeris
 * setting moves the planning context again. Each test changes one end and reads the result at the
 * other, often with a listener that counts, since a link made twice or an echo would show as an
 * extra change. A shared guard keeps the two focal lengths from answering each other's copies.
 */
#include "home/shell/start_links.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/context/camera_scene_distance.h"
#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/ephemeris_settings.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

using common::GeoPoint;

constexpr GeoPoint kCamera{47.0, 8.0};
constexpr GeoPoint kScene{47.1, 8.2};

// The links are made once per process; each test starts and ends without
// them, with the lens focal length not yet restored.
class StartLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { forgetLinks(); }
  void TearDown() override { forgetLinks(); }

 private:
  static void forgetLinks() {
    forgetStartLinksForTesting();
    common::resetCameraPreferencesForTesting();
  }
};

using CameraSceneDistanceLink = StartLinksTest;
using FocalLengthLink = StartLinksTest;

TEST_F(CameraSceneDistanceLink, FollowsBothPinsAndIsNoneWhileOneIsMissing) {
  // Both pins are set before the watch begins, so the first distance has to come from the setup
  // itself and not from a later change.
  map::cameraPinLocation().setValue(kCamera);
  map::scenePinLocation().setValue(kScene);
  watchCameraSceneDistance();
  const double expected = common::distanceBetween(kCamera, kScene);
  ASSERT_TRUE(common::cameraSceneDistance().value().has_value());
  EXPECT_NEAR(*common::cameraSceneDistance().value(), expected, 1e-6);

  map::scenePinLocation().setValue(std::nullopt);
  EXPECT_FALSE(common::cameraSceneDistance().value().has_value());
  map::scenePinLocation().setValue(kScene);
  ASSERT_TRUE(common::cameraSceneDistance().value().has_value());
  EXPECT_NEAR(*common::cameraSceneDistance().value(), expected, 1e-6);

  map::cameraPinLocation().setValue(kScene);
  // With both pins on the same point the distance is zero, which is a value and not the same as
  // none.
  EXPECT_NEAR(*common::cameraSceneDistance().value(), 0.0, 1e-6);
  map::cameraPinLocation().setValue(std::nullopt);
  EXPECT_FALSE(common::cameraSceneDistance().value().has_value());

  // A second call adds no second set of listeners.
  watchCameraSceneDistance();
  int changes = 0;
  auto handle = common::cameraSceneDistance().addListener([&] { ++changes; });
  map::cameraPinLocation().setValue(kCamera);
  // The camera pin was missing, so this one move takes the distance from none to a value, which is
  // one change.
  EXPECT_EQ(changes, 1);
}

TEST_F(FocalLengthLink, SetupCopiesTheCameraFocalLengthIntoTheLensAndSavesIt) {
  // The stored lens value differs from the camera's on purpose. The camera must win: 35 replaces
  // the 85 both in the lens and in the preferences.
  platform::Preferences::instance().setDouble("lens.focal", 85);
  map::homeMapCameraState().cameraFocalMm.setValue(35);
  focalLengthLinkSetup();
  EXPECT_DOUBLE_EQ(common::lensFocalLengthMm().value(), 35);
  EXPECT_EQ(platform::Preferences::instance().getDouble("lens.focal"), 35);
  // The guard has to be released after the copy, or later changes would no longer cross.
  EXPECT_FALSE(focalLinkGuard());
  // It also starts the camera-to-scene distance.
  map::cameraPinLocation().setValue(kCamera);
  map::scenePinLocation().setValue(kScene);
  EXPECT_TRUE(common::cameraSceneDistance().value().has_value());
}

TEST_F(FocalLengthLink, EachChangeCrossesOnceWithoutEchoAndEachSideKeepsItsOwnLimits) {
  focalLengthLinkSetup();
  auto& camera = map::homeMapCameraState().cameraFocalMm;
  auto& lens = common::lensFocalLengthMm();
  int cameraChanges = 0;
  int lensChanges = 0;
  auto cameraHandle = camera.addListener([&] { ++cameraChanges; });
  auto lensHandle = lens.addListener([&] { ++lensChanges; });

  struct Case {
    // Tells which setter the case calls. The other side then holds the copy, limited to its own
    // range.
    bool fromLens;
    double value;
    double expectedCamera;
    double expectedLens;
  };
  // The order of the cases matters. Setting the camera to 4500 clamps to 3000, and that value
  // crosses to the lens. The case before it moves both to 10; without it the camera would already
  // hold 3000 and might announce no change, leaving the lens at 5000.
  const std::vector<Case> cases{
      {true, 24, 24, 24},
      {false, 200, 200, 200},
      // The camera clamps to 4..3000 mm, the lens to 1..5000 mm; the clamped
      // copy does not travel back to overwrite the other side.
      {true, 2, 4, 2},
      {true, 5000, 3000, 5000},
      {false, 10, 10, 10},
      {false, 4500, 3000, 3000},
  };
  for (const Case& c : cases) {
    // The limits below are for each case, so both counts start again. An echo would show as a
    // second change on the side that was set.
    cameraChanges = 0;
    lensChanges = 0;
    if (c.fromLens) {
      common::setFocalLengthMm(c.value);
    } else {
      map::setCameraFocalMm(c.value);
    }
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(camera.value(), c.expectedCamera);
    EXPECT_DOUBLE_EQ(lens.value(), c.expectedLens);
    EXPECT_LE(cameraChanges, 1);
    EXPECT_LE(lensChanges, 1);
    EXPECT_FALSE(focalLinkGuard());
  }
  // The last case left 3000 on both sides. Each is saved under its own key, so the copy is stored
  // as well as the value that was set.
  EXPECT_EQ(platform::Preferences::instance().getDouble("PREF_HOME_MAP_CAMERA_FOCAL_MM"), 3000);
  EXPECT_EQ(platform::Preferences::instance().getDouble("lens.focal"), 3000);
}

TEST_F(FocalLengthLink, ListenersDoNothingWhileTheGuardIsSet) {
  // Set under the guard too, so that links an earlier setup made stay quiet.
  focalLinkGuard() = true;
  map::homeMapCameraState().cameraFocalMm.setValue(50);
  common::lensFocalLengthMm().setValue(70);
  // The two values differ, so a copy in either direction would show. Calling the listeners
  // directly tests the guard even when no link has been set up.
  copyLensFocalToCamera();
  copyCameraFocalToLens();
  // The guard is shared by the process and was set by hand, so it must be cleared by hand for the
  // links to work again.
  focalLinkGuard() = false;
  EXPECT_DOUBLE_EQ(map::homeMapCameraState().cameraFocalMm.value(), 50);
  EXPECT_DOUBLE_EQ(common::lensFocalLengthMm().value(), 70);
}

TEST(EphemerisSettingsLink, AChangeMovesThePlanningDependantsAgain) {
  common::PlanningContext& context = common::PlanningContext::instance();
  watchEphemerisSettings();
  // Whatever the watch itself has queued runs before the listeners are added, so that only the
  // later changes are counted.
  platform::drainMicrotasks();
  int clockChanges = 0;
  int positionChanges = 0;
  auto clockHandle = context.clock().addListener([&] { ++clockChanges; });
  auto positionsHandle = context.skyBodyPositions().addListener([&] { ++positionChanges; });

  common::setEphemerisSetting("nightSunAltitude", -12);
  // The change may be applied from a microtask, so the queue is emptied before the counts are
  // read.
  platform::drainMicrotasks();
  EXPECT_EQ(clockChanges, 1);
  EXPECT_GE(positionChanges, 1);
  // The clock announces a change so that its dependants move again, but no time may be pinned by
  // it.
  EXPECT_FALSE(context.clock().pinnedTime().has_value());

  // A second watch does not subscribe again: one change, one re-application.
  watchEphemerisSettings();
  clockChanges = 0;
  common::setEphemerisSetting("nightSunAltitude", -15);
  platform::drainMicrotasks();
  EXPECT_EQ(clockChanges, 1);
}

TEST(EphemerisSettingsLink, WatchingLoadsTheStoredSettings) {
  // The stored key is a fixed prefix followed by the setting's name. If the test above ran first
  // in this process, the watch is already on and the value is -15, so reading -9 shows that a
  // repeated call still loads.
  platform::Preferences::instance().setDouble("ephemeris_settings.nightSunAltitude", -9);
  watchEphemerisSettings();
  EXPECT_DOUBLE_EQ(common::EphemerisSettings::instance().values().at("nightSunAltitude"), -9);
}

}  // namespace
}  // namespace orvane::home
