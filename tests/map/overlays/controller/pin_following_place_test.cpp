/*
 * Tests that the planning place follows the pin that counts, after a delay that gathers quick
 * moves into one change. A change of pin, selection or viewfinder mode leaves a follow-up pending;
 * when it runs, it copies the pin's position unless the device location or the viewfinder holds
 * the place. All of this is process-wide state, so the fixture clears it before and after a test
 * and waits for the pending follow-up instead of sleeping.
 */
#include "map/overlays/controller/pin_following_place.h"

#include <gtest/gtest.h>

#include "common/context/follow_device_place.h"
#include "common/context/planning_context.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"
#include "support/async_test_helpers.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using common::HomeMapPinKind;

class PinFollowingPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    followPinsWithPlanningPlace();
    followPinsWithPlanningPlace();  // a second home map adds nothing
    common::PlanningContext::instance().place().setValue(std::nullopt);
    changes = 0;
    // Added after the place has been cleared, so that clearing is not counted as a change.
    listener = common::PlanningContext::instance().place().addListener([this] { ++changes; });
  }
  void TearDown() override {
    // The callback captures this fixture while the planning context lives on, so it has to go
    // first.
    listener.remove();
    reset();
  }
  static void reset() {
    cancelPinFollowForTesting();
    resetHomeSelectionForTesting();
    cameraPinLocation().setValue(std::nullopt);
    scenePinLocation().setValue(std::nullopt);
    common::followDevicePlaceFlag().setValue(false);
    viewfinderHoldsPlanningPlace().setValue(false);
    viewfinderModeActive().setValue(false);
    HomeMapController::instance().resetForTesting();
    // Clearing the pins and flags can itself start a follow-up, which would otherwise run during
    // the next test.
    cancelPinFollowForTesting();
  }
  // Runs the loop until the pending follow-up has run.
  static void waitFollowUp() {
    // Without this check the wait below would end at once when nothing was scheduled, and the test
    // would prove nothing. The 30 seconds are just an upper bound.
    EXPECT_TRUE(pinFollowPending());
    EXPECT_TRUE(orvane::testing::runLoopUntil([] { return !pinFollowPending(); }, std::chrono::seconds(30)));
  }

  int changes = 0;
  platform::ListenerHandle listener;
};

TEST_F(PinFollowingPlaceTest, ABurstOfPinMovesSetsThePlaceOnceAfterTheLast) {
  cameraPinLocation().setValue(GeoPoint{46.1, 7.1});
  cameraPinLocation().setValue(GeoPoint{46.2, 7.2});
  cameraPinLocation().setValue(GeoPoint{46.3, 7.3});
  EXPECT_EQ(changes, 0) << "nothing before the 600 ms have passed";
  waitFollowUp();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(common::PlanningContext::instance().place().value(), (GeoPoint{46.3, 7.3}));
}

TEST_F(PinFollowingPlaceTest, SelectingTheScenePinMovesThePlaceThereAndTheViewfinderTakesTheCamera) {
  cameraPinLocation().setValue(GeoPoint{46.1, 7.1});
  scenePinLocation().setValue(GeoPoint{46.4, 7.4});
  selectedPin().setValue(HomeMapPinKind::scene);
  waitFollowUp();
  EXPECT_EQ(common::PlanningContext::instance().place().value(), (GeoPoint{46.4, 7.4}));
  // The scene pin stays selected; the active viewfinder alone turns the place back to the camera
  // pin.
  viewfinderModeActive().setValue(true);
  waitFollowUp();
  EXPECT_EQ(common::PlanningContext::instance().place().value(), (GeoPoint{46.1, 7.1}));
}

TEST_F(PinFollowingPlaceTest, TheDeviceLocationOrTheViewfinderKeepThePlace) {
  struct Case {
    const char* name;
    bool followDevice;
    bool viewfinderHolds;
  };
  double latitude = 45;
  for (const Case c : {Case{"device", true, false}, Case{"viewfinder", false, true}}) {
    SCOPED_TRACE(c.name);
    // A new latitude per case, 45.1 and then 45.2, so that the pin really moves.
    latitude += 0.1;
    common::followDevicePlaceFlag().setValue(c.followDevice);
    viewfinderHoldsPlanningPlace().setValue(c.viewfinderHolds);
    cameraPinLocation().setValue(GeoPoint{latitude, 7});
    // The follow-up still runs here; it is its outcome that leaves the place empty.
    waitFollowUp();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(common::PlanningContext::instance().place().value());
  }
}

}  // namespace
}  // namespace orvane::map
