/*
 * Loads the home map camera state from preferences and checks the defaults, the handling of odd
 * values, the restored pins and the focus that follows them. The fixture resets the shared state
 * around each test and fills a port that records marker rebuilds and ground resolutions. Calls to
 * the ensure function share a single load: later ones wait for it, rebuild the pins and do not
 * read the store again, and a failure is kept as the outcome.
 */
#include "map/state/home_map_camera_loading.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "map/state/home_map_camera_state.h"
#include "map/state/ports.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using common::HomeMapPinKind;
using user_data::kPrefCameraDirectionDeg;
using user_data::kPrefCameraFlattenBelowGround;
using user_data::kPrefCameraFocalMm;
using user_data::kPrefCameraFocusDistanceM;
using user_data::kPrefCameraFocusTracksScene;
using user_data::kPrefCameraGroundElevationM;
using user_data::kPrefCameraHeightM;
using user_data::kPrefCameraPinLat;
using user_data::kPrefCameraPinLng;
using user_data::kPrefCameraPitchDeg;
using user_data::kPrefCameraPortrait;
using user_data::kPrefCameraSurfaceHeightM;
using user_data::kPrefSceneGroundElevationM;
using user_data::kPrefSceneHeightM;
using user_data::kPrefScenePinLat;
using user_data::kPrefScenePinLng;
using user_data::kPrefViewfinderPitch;

class HomeMapCameraLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { resetHomeMapCameraStateForTesting(); }
  void TearDown() override { resetHomeMapCameraStateForTesting(); }

  platform::Preferences& prefs() { return platform::Preferences::instance(); }
  HomeMapCameraState& state() { return homeMapCameraState(); }

  // Records the pin-marker rebuilds and ground resolutions asked for.
  std::vector<HomeMapPinKind> refreshed;
  int groundResolutions = 0;
  // Declared after the list and the counter, which its closures write to through this. Tests may
  // put a further fill on top that replaces one action and keeps the other recorders.
  testing::ScopedPortFill<HomeMapCameraPort> port{homeMapCameraPort, [this](HomeMapCameraPort& p) {
                                                    p.refreshPinMarker = [this](HomeMapPinKind kind) {
                                                      refreshed.push_back(kind);
                                                    };
                                                    p.resolveCameraGround = [this] { ++groundResolutions; };
                                                  }};
};

TEST_F(HomeMapCameraLoadingTest, FirstRunGivesTheDefaultsAndWritesThePitch) {
  // The load is a coroutine, so the test runs it to its end before looking at the state.
  testing::runTask(ensureHomeMapCameraState());
  EXPECT_EQ(state().cameraHeightM.value(), 1.5);
  EXPECT_EQ(state().cameraSurfaceHeightM.value(), 0);
  EXPECT_EQ(state().sceneHeightM.value(), std::nullopt);
  EXPECT_EQ(state().sceneGroundElevationM.value(), std::nullopt);
  EXPECT_EQ(state().cameraDirectionDeg.value(), 0);
  EXPECT_EQ(state().cameraPitchDeg.value(), 0);
  EXPECT_EQ(state().cameraFocalMm.value(), 35);
  EXPECT_FALSE(state().cameraPortrait.value());
  EXPECT_EQ(state().cameraFocusDistanceM.value(), 10);
  EXPECT_FALSE(state().focusTracksScene.value());
  EXPECT_FALSE(state().flattenBelowGround.value());
  EXPECT_EQ(state().cameraPinPoint.value(), std::nullopt);
  EXPECT_EQ(state().scenePinPoint.value(), std::nullopt);
  // The pitch is written back even when nothing was stored, so the next load finds it under its
  // own key.
  EXPECT_EQ(prefs().getDouble(kPrefCameraPitchDeg), 0.0);
  // The camera ground is resolved once per load, even with no pin to restore, whereas markers are
  // rebuilt for restored pins only.
  EXPECT_EQ(groundResolutions, 1);
  EXPECT_TRUE(refreshed.empty());
}

TEST_F(HomeMapCameraLoadingTest, StoredValuesAreRead) {
  prefs().setDouble(kPrefCameraHeightM, 2.5);
  prefs().setDouble(kPrefCameraSurfaceHeightM, 12);
  prefs().setDouble(kPrefSceneHeightM, 30);
  prefs().setDouble(kPrefSceneGroundElevationM, 420.5);
  prefs().setDouble(kPrefCameraDirectionDeg, 271);
  prefs().setDouble(kPrefCameraPitchDeg, -12);
  prefs().setDouble(kPrefViewfinderPitch, 0.5);  // ignored once the pitch has its key
  // Stored as an integer but published as a floating-point focal length.
  prefs().setInt(kPrefCameraFocalMm, 50);
  prefs().setBool(kPrefCameraPortrait, true);
  prefs().setDouble(kPrefCameraFocusDistanceM, 0);
  prefs().setBool(kPrefCameraFlattenBelowGround, true);
  prefs().setDouble(kPrefCameraGroundElevationM, 100);
  testing::runTask(ensureHomeMapCameraState());
  EXPECT_EQ(state().cameraHeightM.value(), 2.5);
  EXPECT_EQ(state().cameraSurfaceHeightM.value(), 12);
  EXPECT_EQ(state().sceneHeightM.value(), 30.0);
  EXPECT_EQ(state().sceneGroundElevationM.value(), 420.5);
  EXPECT_EQ(state().cameraDirectionDeg.value(), 271);
  EXPECT_EQ(state().cameraPitchDeg.value(), -12);
  EXPECT_EQ(state().cameraFocalMm.value(), 50.0);
  EXPECT_TRUE(state().cameraPortrait.value());
  // 0 m is a distance, not infinity.
  EXPECT_EQ(state().cameraFocusDistanceM.value(), 0);
  EXPECT_TRUE(state().flattenBelowGround.value());
  // The load removes a stored camera ground elevation instead of restoring it; the ground is
  // resolved anew through the port.
  EXPECT_FALSE(prefs().containsKey(kPrefCameraGroundElevationM));
}

TEST_F(HomeMapCameraLoadingTest, OddValuesReadAsTheirRule) {
  // The older pitch key holds radians: 0.5 * 180 / pi is 28.6479 degrees. It is used here because
  // the key in degrees is absent, and the converted value is then stored under that key.
  prefs().setDouble(kPrefViewfinderPitch, 0.5);
  // A negative focus distance stands for infinity, while 0 is kept as a real distance.
  prefs().setDouble(kPrefCameraFocusDistanceM, -1);
  prefs().setString(kPrefCameraFocalMm, "50");  // a text is no number
  // A value of the wrong type is treated like a missing one, so the height becomes the default
  // 1.5.
  prefs().setString(kPrefCameraHeightM, "tall");
  testing::runTask(ensureHomeMapCameraState());
  EXPECT_NEAR(state().cameraPitchDeg.value(), 28.6479, 1e-4);
  EXPECT_NEAR(*prefs().getDouble(kPrefCameraPitchDeg), 28.6479, 1e-4);
  EXPECT_EQ(state().cameraFocusDistanceM.value(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(state().cameraFocalMm.value(), 35);
  EXPECT_EQ(state().cameraHeightM.value(), 1.5);
}

TEST_F(HomeMapCameraLoadingTest, OnlyValidPinPairsAreRestored) {
  struct Case {
    const char* name;
    std::optional<double> lat, lng;
    std::optional<GeoPoint> restored;
  };
  // The limits themselves are valid, so -180 is restored, while 91 and 180.5 lie just outside.
  // Half a pair is no point and restores nothing.
  const Case cases[] = {
      {"valid", 45, -180, GeoPoint{45, -180}},
      {"latitude beyond the pole", 91, 10, std::nullopt},
      {"longitude beyond the antimeridian", 10, 180.5, std::nullopt},
      {"latitude only", 45, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // State, store and record are all cleared, because a pin or a rebuild left from the previous
    // case would be taken for this one's result.
    resetHomeMapCameraStateForTesting();
    prefs().clear();
    refreshed.clear();
    if (c.lat) prefs().setDouble(kPrefScenePinLat, *c.lat);
    if (c.lng) prefs().setDouble(kPrefScenePinLng, *c.lng);
    testing::runTask(loadHomeMapCameraState());
    EXPECT_EQ(state().scenePinPoint.value(), c.restored) << c.name;
    // A marker is rebuilt exactly when its pin was restored; a rejected pair must not trigger one.
    EXPECT_EQ(refreshed, c.restored ? std::vector{HomeMapPinKind::scene} : std::vector<HomeMapPinKind>{}) << c.name;
    // An invalid pair stays in the store as it was.
    EXPECT_EQ(prefs().getDouble(kPrefScenePinLat), c.lat) << c.name;
  }
  // A text is no number.
  resetHomeMapCameraStateForTesting();
  prefs().setString(kPrefScenePinLat, "45");
  testing::runTask(loadHomeMapCameraState());
  EXPECT_EQ(state().scenePinPoint.value(), std::nullopt);
}

TEST_F(HomeMapCameraLoadingTest, FocusFollowsTheSceneOnceLoaded) {
  prefs().setBool(kPrefCameraFocusTracksScene, true);
  prefs().setDouble(kPrefCameraPinLat, 47.0);
  prefs().setDouble(kPrefCameraPinLng, 8.0);
  prefs().setDouble(kPrefScenePinLat, 47.01);
  prefs().setDouble(kPrefScenePinLng, 8.0);
  testing::runTask(ensureHomeMapCameraState());
  // Both pins lie on the same meridian, so 0.01 degrees of latitude gives about 1112 m, and the
  // 0.02 degrees below give twice that.
  EXPECT_NEAR(state().cameraFocusDistanceM.value(), 1111.9, 1.0);
  // The order matters in this comparison: the camera marker is rebuilt before the scene marker.
  EXPECT_EQ(refreshed, (std::vector{HomeMapPinKind::camera, HomeMapPinKind::scene}));
  // No helper is called after this change; the listeners wired up by the load have to update the
  // focus themselves.
  state().scenePinPoint.setValue(GeoPoint{47.02, 8.0});
  EXPECT_NEAR(state().cameraFocusDistanceM.value(), 2223.8, 1.5);
  // Without the switch the focus stays where it is.
  state().focusTracksScene.setValue(false);
  state().scenePinPoint.setValue(GeoPoint{47.05, 8.0});
  EXPECT_NEAR(state().cameraFocusDistanceM.value(), 2223.8, 1.5);
}

TEST_F(HomeMapCameraLoadingTest, LaterCallsWaitForTheFirstLoadThenRebuildThePins) {
  // Holds the first load at the marker layer switches, so that the second call arrives while the
  // load is still running.
  platform::Completer<void> switchesLoaded;
  int switchWaits = 0;
  testing::ScopedPortFill<HomeMapCameraPort> slowSwitches(homeMapCameraPort, [&](HomeMapCameraPort& p) {
    // Only this action is replaced. Marker rebuilds and ground resolutions still reach the
    // fixture's recorders, which the checks below count on.
    p.ensureMarkerLayerSwitchesLoaded = [&switchesLoaded, &switchWaits]() -> QCoro::Task<> {
      // The first caller waits for the switches; the others find them loaded.
      if (switchWaits++ == 0) co_await switchesLoaded;
    };
  });
  prefs().setDouble(kPrefCameraPinLat, 47.0);
  prefs().setDouble(kPrefCameraPinLng, 8.0);
  bool firstDone = false, secondDone = false;
  // Named, so that the closures outlive the coroutines using their captures.
  const auto firstCall = [&]() -> QCoro::Task<> {
    co_await ensureHomeMapCameraState();
    firstDone = true;
  };
  const auto secondCall = [&]() -> QCoro::Task<> {
    co_await ensureHomeMapCameraState();
    secondDone = true;
  };
  // Each coroutine runs until its first real suspension as soon as it is called, so both calls are
  // under way before the switches complete. The tasks are held in variables while they are
  // pending.
  auto first = firstCall();
  auto second = secondCall();
  // The second call does not start a load of its own.
  EXPECT_FALSE(secondDone);
  // Resolving the ground comes after the switches in the load, so nothing may have been resolved
  // yet.
  EXPECT_EQ(groundResolutions, 0);
  switchesLoaded.complete();
  // Completing the switches resumes the waiting code through the event loop; the time limit keeps
  // a lost wake-up from hanging the test.
  testing::runLoopUntil([&] { return firstDone && secondDone; }, std::chrono::seconds(30));
  EXPECT_TRUE(firstDone && secondDone);
  EXPECT_EQ(groundResolutions, 1);
  // The first load rebuilds just the camera marker, the one pin stored. The second call then
  // rebuilds both markers without checking which pins exist, which makes three entries.
  EXPECT_EQ(refreshed, (std::vector{HomeMapPinKind::camera, HomeMapPinKind::camera, HomeMapPinKind::scene}));
  // A later call never reads the store again.
  prefs().setDouble(kPrefCameraHeightM, 9);
  testing::runTask(ensureHomeMapCameraState());
  // The height stays at the default from the first load although 9 is now stored.
  EXPECT_EQ(state().cameraHeightM.value(), 1.5);
  // The third call added one camera and one scene rebuild: 3 + 2 = 5.
  EXPECT_EQ(refreshed.size(), 5u);
}

TEST_F(HomeMapCameraLoadingTest, AFailedLoadIsNotRetried) {
  int groundCalls = 0;
  testing::ScopedPortFill<HomeMapCameraPort> failing(homeMapCameraPort, [&](HomeMapCameraPort& p) {
    // Throws from inside the load, after counting the attempt, so the count shows how often a load
    // got this far.
    p.resolveCameraGround = [&groundCalls] {
      ++groundCalls;
      throw std::runtime_error("ground lookup broke");
    };
  });
  EXPECT_THROW(testing::runTask(ensureHomeMapCameraState()), std::runtime_error);
  // The second call reports the same kind of error without running the load again, as the count of
  // 1 below confirms.
  EXPECT_THROW(testing::runTask(ensureHomeMapCameraState()), std::runtime_error);
  EXPECT_EQ(groundCalls, 1);
}

}  // namespace
}  // namespace orvane::map
