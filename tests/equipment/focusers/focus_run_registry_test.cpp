/*
 * Checks how a focuser device gets its focus-run controller and how long that controller lives.
 * autofocusSessionFor makes a controller on the first call for a device and returns the same
 * object afterwards, while lookup only searches and gives null before then. The device object is
 * the key, not its id text, and destroying the device destroys the controller. The registry is
 * shared by these tests, so they stay independent only because their devices die with them.
 */
#include "equipment/focusers/focus_run_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "equipment/focusers/focus_run_controller.h"
#include "equipment/focusers/focuser_device.h"

namespace orvane::equipment {
namespace {

TEST(FocusRunRegistry, AFreshControllerStartsIdleWithNothingMeasured) {
  FocuserDevice device("zwo-eaf-1");
  const FocusRunController& controller = autofocusSessionFor(device);
  EXPECT_EQ(&controller.focuser, &device);
  EXPECT_FALSE(controller.hasListeners());
  EXPECT_FALSE(controller.runGeneration);
  EXPECT_FALSE(controller.continueCheck);
  // Compared with a default-built tuning rather than fixed numbers, so a changed default needs no
  // edit here.
  EXPECT_EQ(controller.tuning, FocusRunTuning{});
  EXPECT_FALSE(controller.autofocusEnabled);
  EXPECT_FALSE(controller.autofocusSettingKnown);
  EXPECT_EQ(controller.autofocusSettingChanges, 0);
  EXPECT_EQ(controller.state, FocusRunState::idle);
  EXPECT_FALSE(controller.lastResult);
  EXPECT_EQ(controller.samplesTaken, 0);
  EXPECT_EQ(controller.plannedSamples, 0);
  EXPECT_FALSE(controller.lastSample);
  EXPECT_EQ(controller.bestSharpness, 0.0);
  EXPECT_FALSE(controller.cancelRequested);
  EXPECT_TRUE(controller.samples.empty());
  EXPECT_FALSE(controller.frameMeasurements);
  EXPECT_FALSE(controller.sampleStartTime);
  EXPECT_EQ(controller.framesSeen, 0);
  EXPECT_FALSE(controller.sampleWait);
  EXPECT_FALSE(controller.measuringFrame);
}

TEST(FocusRunRegistry, OneDeviceKeepsItsControllerAnotherGetsAFreshOne) {
  FocuserDevice device("zwo-eaf-1");
  EXPECT_EQ(focusRunRegistry().lookup(device), nullptr);
  FocusRunController& first = autofocusSessionFor(device);
  EXPECT_EQ(focusRunRegistry().lookup(device), &first);
  // State, samples and tuning are all altered, so a controller rebuilt by the second call would
  // show in its values as well as its address.
  first.state = FocusRunState::done;
  first.samples.push_back(FocusSample{.position = 1200, .sharpness = 3.5, .luma = 0.4, .frames = 5, .spread = 0.1});
  first.tuning = focusTuningWithRange(1600);

  FocusRunController& again = autofocusSessionFor(device);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.state, FocusRunState::done);
  EXPECT_EQ(again.samples.size(), 1u);
  EXPECT_EQ(again.tuning.sweepRangeSteps, 1600);

  FocuserDevice other("zwo-eaf-1");  // the same id, another device object
  FocusRunController& fresh = autofocusSessionFor(other);
  EXPECT_NE(&fresh, &first);
  EXPECT_EQ(fresh.state, FocusRunState::idle);
  EXPECT_EQ(fresh.tuning, FocusRunTuning{});
}

TEST(FocusRunRegistry, TheControllerGoesWithItsDevice) {
  // A callback the controller holds shows when the controller is destroyed.
  auto device = std::make_unique<FocuserDevice>("virtual:rig");
  std::weak_ptr<int> alive;
  {
    // The inner scope drops the local token, which leaves the callback's copy as the sole owner.
    // Without it the weak pointer could not expire when the controller goes.
    auto token = std::make_shared<int>(0);
    alive = token;
    autofocusSessionFor(*device).continueCheck = [token] { return true; };
  }
  EXPECT_FALSE(alive.expired()) << "the registry keeps the controller while the device lives";
  device.reset();
  EXPECT_TRUE(alive.expired()) << "the controller went with its device";
}

TEST(FocusRunRegistry, AControllerIsFiledOnlyUnderItsOwnDevice) {
  FocuserDevice device("a");
  FocuserDevice other("b");
  EXPECT_THROW(focusRunRegistry().registerController(device, std::make_unique<FocusRunController>(other)),
               std::invalid_argument);
  EXPECT_THROW(focusRunRegistry().registerController(device, nullptr), std::invalid_argument);
  // Both refused calls must leave the device without an entry.
  EXPECT_EQ(focusRunRegistry().lookup(device), nullptr);
  FocusRunController& own =
      focusRunRegistry().registerController(device, std::make_unique<FocusRunController>(device));
  EXPECT_EQ(focusRunRegistry().lookup(device), &own);
}

}  // namespace
}  // namespace orvane::equipment
