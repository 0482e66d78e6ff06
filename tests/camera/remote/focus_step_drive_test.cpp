#include "camera/remote/focus_step_drive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/drivers/vendor_wifi_opener.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/uncaught_error.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LogCapture;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;
using testing::ScriptedCameraDriver;

constexpr std::uint16_t kSonyFocusMode = 0x500A;
constexpr std::uint16_t kSonyFocusPosition = 0xD24C;

// A drive over one manager with its own clock, recording what it shows and
// reports.
struct DriveRig {
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  int changes = 0;
  std::vector<std::string> reported;
  bool shown = true;
  std::unique_ptr<FocusStepDrive> drive = std::make_unique<FocusStepDrive>(
      manager,
      FocusStepDrive::Hooks{[this] { ++changes; },
                            [this](std::exception_ptr error) { reported.push_back(platform::describeError(error)); },
                            [this] { return shown; }});

  ~DriveRig() {
    drive.reset();
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }

  bool settled() const { return !drive->state().busy && drive->state().pendingSteps == 0; }
  bool settle() {
    return runLoopUntil([this] { return settled(); }, 30s);
  }
};

// The simulated Sony body on PTP/IP, in manual focus unless told otherwise.
struct SonyBodyRig : DriveRig {
  PtpCameraSimProcess sim;

  void connect(bool manualFocus = true) {
    ASSERT_TRUE(sim.start("sony")) << sim.startError();
    if (manualFocus) sim.changeProperty(kSonyFocusMode, 1);
    const auto port = sim.port();
    runTask(manager.connectWithDriver(
        [this, port] {
          return std::make_shared<SonyCameraDriver>(
              vendorWifiOpener("127.0.0.1", "sony", port), false,
              SonyDriverClock{[this](std::chrono::milliseconds pause) { return clock.wait(pause); },
                              [this] {
                                return std::chrono::steady_clock::time_point(
                                    std::chrono::microseconds(clock.nowMicros()));
                              }});
        },
        CameraLink::wifi));
    ASSERT_TRUE(manager.driver());
  }
  std::string bodySteps() { return sim.require("sony-focus-steps"); }
};

TEST(FocusStepDriveOnASonyBody, GestureStepsReachTheBodyInChunksOfSevenThreeAndOne) {
  const struct {
    std::vector<int> gestures;  // added at once, while the first chunk is on its way
    std::string bodySteps;
    std::int64_t position;  // from 50
  } cases[] = {
      {{1}, "1", 51},
      {{3}, "3", 53},
      {{7}, "7", 57},
      {{-1, -3}, "-1,-3", 46},         // the first goes alone, the rest after it
      {{1, 7, 3}, "1,7,3", 61},        // 10 pending after the first: 7 then 3
      {{7, 7}, "7,7", 64},             // a fast 13 px drag
      {{1, 1, 1, 1, 1}, "1,3,1", 55},  // 4 pending after the first: 3 then 1
  };
  for (const auto& c : cases) {
    SonyBodyRig rig;
    rig.connect();
    for (int step : c.gestures) rig.drive->addGestureStep(step);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.bodySteps(), c.bodySteps) << c.bodySteps;
    EXPECT_EQ(rig.sim.propertyValue(kSonyFocusPosition), c.position) << c.bodySteps;
    EXPECT_TRUE(rig.reported.empty());
    EXPECT_FALSE(rig.drive->state().unavailable);
  }
}

TEST(FocusStepDriveOnASonyBody, StepsAddedWhileAStepIsUnansweredGoWithTheNextCommand) {
  SonyBodyRig rig;
  rig.connect();
  rig.sim.stallReplies();
  rig.drive->tap(150, 200.0);  // +1
  ASSERT_TRUE(runLoopUntil([&] { return rig.drive->state().busy; }));
  for (double delta : {3.0, 3.0, 3.0, 3.0}) rig.drive->dragUpdate(delta);  // two steps of 3
  rig.drive->tap(10, 200.0);                                               // -1
  EXPECT_EQ(rig.drive->state().pendingSteps, 5);
  rig.sim.releaseReplies();
  ASSERT_TRUE(rig.settle());
  EXPECT_EQ(rig.bodySteps(), "1,3,1,1");
}

TEST(FocusStepDriveOnASonyBody, ABodyOutsideManualFocusMarksTheStripUnavailableWithoutAReport) {
  SonyBodyRig rig;
  rig.connect(false);
  LogCapture log;
  rig.drive->addGestureStep(1);
  rig.drive->addGestureStep(7);
  ASSERT_TRUE(rig.settle());
  EXPECT_TRUE(rig.drive->state().unavailable);
  EXPECT_TRUE(rig.reported.empty());
  EXPECT_EQ(rig.bodySteps(), "");
  EXPECT_TRUE(log.contains("ridizu: focus step failed focus drive refused: 0x200f"));
  // In manual focus the next step goes through and clears the mark.
  rig.sim.changeProperty(kSonyFocusMode, 1);
  rig.drive->addGestureStep(3);
  ASSERT_TRUE(rig.settle());
  EXPECT_FALSE(rig.drive->state().unavailable);
  EXPECT_EQ(rig.bodySteps(), "3");
}

TEST(FocusStepDriveOnASonyBody, ABodyThatGoesMidMoveDropsThePendingStepsWithoutAReport) {
  SonyBodyRig rig;
  rig.connect();
  rig.sim.stallReplies();
  rig.drive->addGestureStep(7);
  ASSERT_TRUE(runLoopUntil([&] { return rig.drive->state().busy; }));
  rig.drive->addGestureStep(3);
  platform::runDetached(rig.manager.disconnectCameraSession());
  ASSERT_TRUE(runLoopUntil([&] { return !rig.manager.driver(); }));
  rig.sim.releaseReplies();
  ASSERT_TRUE(rig.settle());
  ASSERT_TRUE(runLoopUntil([&] { return rig.manager.linkState() == CameraLinkState::disconnected; }));
  EXPECT_TRUE(rig.reported.empty());
  EXPECT_FALSE(rig.drive->state().unavailable);
  EXPECT_EQ(rig.bodySteps(), "7") << "the step in flight reached the body; the 3 pending never did";
}

// A body whose focus steps the test answers: each step waits on a gate
// until the test opens it, then throws what the test set.
class SteppingBody : public ScriptedCameraDriver, public CameraFocusControl {
 public:
  SteppingBody() : ScriptedCameraDriver("Body", CameraBrand::canon) {}

  std::vector<int> steps;
  std::optional<platform::Completer<void>> gate;
  std::function<void()> failure;  // throws the step's failure; none succeeds

  CameraFocusControl* focusControl() override { return this; }
  bool canStepFocus() const override { return true; }
  bool manualFocusActive() const override { return true; }
  QCoro::Task<> stepFocus(int count) override {
    steps.push_back(count);
    if (gate) co_await *gate;
    if (failure) failure();
  }
};

struct ScriptedRig : DriveRig {
  std::shared_ptr<SteppingBody> connect() {
    auto body = std::make_shared<SteppingBody>();
    runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
    return body;
  }
};

TEST(FocusStepDrive, AFailureIsReportedOnceUntilAStepSucceeds) {
  ScriptedRig rig;
  const auto body = rig.connect();
  body->failure = [] { throw CameraError(CameraErrorKind::failed, "lens stuck"); };
  LogCapture log;
  for (int round = 0; round < 2; ++round) {
    rig.drive->addGestureStep(1);
    ASSERT_TRUE(rig.settle());
  }
  EXPECT_EQ(rig.reported, std::vector<std::string>{"lens stuck"}) << "two failures in a row report once";
  EXPECT_TRUE(log.contains("ridizu: focus step failed lens stuck"));
  body->failure = nullptr;
  rig.drive->addGestureStep(1);
  ASSERT_TRUE(rig.settle());
  body->failure = [] { throw CameraError(CameraErrorKind::failed, "lens stuck again"); };
  rig.drive->addGestureStep(1);
  ASSERT_TRUE(rig.settle());
  EXPECT_EQ(rig.reported, (std::vector<std::string>{"lens stuck", "lens stuck again"}))
      << "a success re-arms the report";
  EXPECT_FALSE(rig.drive->state().unavailable);
}

TEST(FocusStepDrive, AFailureDropsTheStepsGatheredMeanwhile) {
  ScriptedRig rig;
  const auto body = rig.connect();
  body->gate.emplace();
  body->failure = [] { throw CameraError(CameraErrorKind::failed, "lens stuck"); };
  rig.drive->addGestureStep(3);
  rig.drive->addGestureStep(7);
  EXPECT_EQ(rig.drive->state().pendingSteps, 7);
  std::exchange(body->gate, std::nullopt)->complete();
  ASSERT_TRUE(rig.settle());
  EXPECT_EQ(body->steps, std::vector<int>{3});
}

TEST(FocusStepDrive, ACameraThatIsReplacedMidMoveDropsTheAnswerAndThePendingSteps) {
  ScriptedRig rig;
  const auto first = rig.connect();
  first->gate.emplace();
  first->failure = [] { throw CameraError(CameraErrorKind::failed, "late answer"); };
  rig.drive->addGestureStep(1);
  rig.drive->addGestureStep(3);
  const auto second = rig.connect();
  std::exchange(first->gate, std::nullopt)->complete();
  ASSERT_TRUE(rig.settle());
  EXPECT_TRUE(rig.reported.empty()) << "the old camera's failure is not the new one's";
  EXPECT_EQ(first->steps, std::vector<int>{1});
  EXPECT_TRUE(second->steps.empty());
}

TEST(FocusStepDrive, WithoutACameraOrFocusControlTheStepFailsAndIsReported) {
  ScriptedRig rig;
  rig.drive->addGestureStep(1);
  ASSERT_TRUE(rig.settle());
  EXPECT_EQ(rig.reported, std::vector<std::string>{"not connected"});
}

TEST(FocusStepDrive, AStripNoLongerShownStopsAfterTheStepInFlight) {
  ScriptedRig rig;
  const auto body = rig.connect();
  body->gate.emplace();
  body->failure = [] { throw FocusDriveRefused("refused"); };
  rig.drive->addGestureStep(1);
  rig.shown = false;
  std::exchange(body->gate, std::nullopt)->complete();
  ASSERT_TRUE(rig.settle());
  EXPECT_FALSE(rig.drive->state().unavailable) << "a hidden strip takes no state update";
  EXPECT_TRUE(rig.reported.empty());
  // The drive itself may go while its step is out.
  body->gate.emplace();
  body->failure = nullptr;
  rig.shown = true;
  rig.drive->addGestureStep(7);
  rig.drive.reset();
  std::exchange(body->gate, std::nullopt)->complete();
  EXPECT_EQ(body->steps, (std::vector<int>{1, 7}));
  rig.drive = std::make_unique<FocusStepDrive>(rig.manager, FocusStepDrive::Hooks{});
}

}  // namespace
}  // namespace orvane::camera
