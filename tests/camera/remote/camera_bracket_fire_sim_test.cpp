/*
 * Fires single frames and bracket groups through the Sony and Canon drivers at a simulated PTP
 * camera on 127.0.0.1. The simulated body is given its drive or bracket state first, then the rig
 * connects and begins a run. A controller task then goes to finishWith together with a callback
 * that serves the body's replies while the task waits. Results are checked from three sides: what
 * the task returned, what the controller remembers and logs, and what the body reports afterwards.
 */
#include <gtest/gtest.h>

#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/shooting_body.h"
#include "camera/sony/sony_wifi_connect.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LogCapture;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;
using testing::BracketShotsSetting;
using testing::frameOf;
using testing::servingUntilCounted;
using testing::ShootingRig;

constexpr std::uint16_t kDriveMode = 0x5013;
constexpr std::int64_t kSony5x10 = 0x40511;  // continuous bracket, 5 shots 1.0 EV apart

// Runs the loop between the clock's steps, for the body's replies.
void serveBody() { orvane::testing::runLoopUntil([] { return false; }, 2ms); }

// A simulated Sony body on the continuous bracket, whose drive dial also
// offers that bracket, connected over PTP/IP to a run of the rig's controller.
class SimulatedSony : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.start("sony", "ILCE-7M4")) << sim.startError();
    // The bracket must be both offered and current before the connection, since SetUp ends by
    // reading it back through the driver. The value goes out in decimal: 0x40511 is 263441.
    sim.require("enum 0x5013 1,2,32787," + std::to_string(kSony5x10));
    sim.changeProperty(kDriveMode, kSony5x10);
    settings.ptpIpPort = sim.port();
    // Finishes at once, so waits that go through this setting cost the tests no real time.
    settings.wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    runTask(rig.manager.connectWithDriver(
                [this] {
                  return std::make_shared<SonyCameraDriver>(
                      sonyWifiTransportOpener("127.0.0.1", std::nullopt, settings), true);
                },
                CameraLink::wifi),
            20s);
    ASSERT_TRUE(rig.controller.isConnected());
    ASSERT_EQ(rig.manager.driver()->exposureControl()->driveMode(), kSony5x10);
    rig.controller.beginRun();
  }

  // Members are destroyed in reverse order, so the rig goes first, while the simulator, the
  // settings and the log capture it works with still exist.
  PtpCameraSimProcess sim;
  SonyWifiSettings settings;
  LogCapture log;
  ShootingRig rig;
};

TEST_F(SimulatedSony, ABodyOnAContinuousBracketShootsItOnOnePress) {
  // A body without a count gives -1 here. The later comparison with before + 5 then fails, because
  // an empty optional never equals a number.
  const std::int64_t before = rig.controller.captureCount().value_or(-1);

  int presses = 0;
  // The result nests two optionals: the outer one says whether the task returned at all, the inner
  // one how many frames the body's bracket took.
  const auto [taken, outcome] = rig.finishWith(rig.controller.fireBracket(
                                                   frameOf(1.0 / 250, 8.0, 400), 5, [&presses] { ++presses; }, 1.0),
                                               servingUntilCounted(rig.controller, before + 5));
  EXPECT_EQ(outcome, "done");
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, 5);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(rig.controller.captureCount(), before + 5);
  EXPECT_TRUE(log.contains("ridizu[bracket]: 5/5 frames at 1.0EV"));
  EXPECT_EQ(rig.controller.driveSetByRun, std::nullopt) << "the body was on the bracket already";
}

TEST_F(SimulatedSony, AFrameTurnsTheDriveToSingleAndIsCountedOnce) {
  const std::int64_t before = rig.controller.captureCount().value_or(-1);
  // The wrapper gives finishWith a task with a value. The controller is a parameter, not a
  // capture, so the coroutine frame holds the reference and does not depend on the lambda object.
  EXPECT_EQ(rig.finishWith(
                   [](CameraShootController& controller) -> QCoro::Task<bool> {
                     co_await controller.fire(frameOf(1.0 / 250, 8.0, 400));
                     co_return true;
                   }(rig.controller),
                   servingUntilCounted(rig.controller, before + 1))
                .second,
            "done");
  // The body started on the bracket, where one press would take five frames, so the drive has to
  // read 1 for a single frame to raise the count by one.
  EXPECT_EQ(sim.propertyValue(kDriveMode), 1);
  EXPECT_EQ(rig.controller.driveSetByRun, 1);
  EXPECT_EQ(rig.controller.captureCount(), before + 1);
  EXPECT_TRUE(rig.controller.driveWritable);
  EXPECT_TRUE(log.contains("ms exposure=4ms landed="));
  EXPECT_TRUE(log.contains("confirmed=1/1"));
}

TEST_F(SimulatedSony, AFrameEndsWhenTheBodyCountsItOrAtFourTimesTheSlowestFrame) {
  sim.require("sony-hold-captures 1");
  // The body counts the frame 500 ms after the release (on the run's clock).
  const std::int64_t before = rig.controller.captureCount().value_or(-1);
  bool delivered = false;
  // Called between clock steps: it only serves the loop until 500 ms have passed since the
  // release, then has the simulator deliver the held capture once and serves until the count
  // arrives.
  const auto deliverLate = [&, counted = servingUntilCounted(rig.controller, before + 1)] {
    // Empty until the first release, so nothing can be delivered before the shutter has gone.
    const std::optional<std::int64_t> released = rig.controller.lastReleaseAt;
    if (!delivered && released && rig.clock.nowMicros() - *released >= 500'000) {
      sim.require("sony-deliver-captures");
      delivered = true;
    }
    if (delivered) {
      counted();
    } else {
      serveBody();
    }
  };
  const auto fireOnce = [](CameraShootController& controller) -> QCoro::Task<bool> {
    co_await controller.fire(frameOf(1.0 / 250, 8.0, 400));
    co_return true;
  };
  EXPECT_EQ(rig.finishWith(fireOnce(rig.controller), deliverLate).second, "done");
  EXPECT_TRUE(delivered);
  EXPECT_EQ(rig.controller.captureCount(), before + 1);
  // The lower bound is the 500 ms hold; the upper one leaves room for the steps in which the count
  // is noticed.
  EXPECT_GE(rig.controller.slowestFrameDoneMs, 500);
  EXPECT_LE(rig.controller.slowestFrameDoneMs, 1000);
  EXPECT_TRUE(log.contains("confirmed=1/1"));

  // A body that never counts it: the limit is four times the slowest frame.
  log.clear();
  // Read before the second frame, whose limit follows from it: a slowest frame of 500 ms would
  // give 2000 ms.
  const std::int64_t slowest = rig.controller.slowestFrameDoneMs;
  EXPECT_EQ(rig.finishWith(fireOnce(rig.controller), serveBody).second, "done");
  EXPECT_TRUE(log.contains("ridizu[shoot]: frame not reported done in ")) << "no count came";
  EXPECT_TRUE(log.contains(" ms of " + std::to_string(4 * slowest) + " (count " + std::to_string(before + 1) + " was " +
                           std::to_string(before + 1) + ", sawBusy=false"));
  // Two frames were fired in this run and the body counted only the first.
  EXPECT_TRUE(log.contains("confirmed=1/2"));
}

TEST(CameraBracketFireOnACanon, TheBodysExposureBracketIsShotInOneContinuousBurst) {
  PtpCameraSimProcess sim;
  ASSERT_TRUE(sim.start("canon")) << sim.startError();
  sim.require("prop 0xD1D9 5");  // the exposure bracket on, 2/3 EV apart
  sim.require("canon-bracket-shots 3");
  // The controller takes the shot count from this setting and only the step from the body, so it
  // must match the simulator's 3 and stay alive for the whole test.
  const BracketShotsSetting shots(3);
  LogCapture log;
  ShootingRig rig;
  runTask(
      rig.manager.connectWithDriver(
          [&sim] {
            return std::make_shared<CanonCameraDriver>(CanonCameraDriver::wifiTransportOpener("127.0.0.1", sim.port()));
          },
          CameraLink::wifi),
      20s);
  ASSERT_TRUE(rig.controller.isConnected());
  rig.controller.beginRun();
  const std::int64_t before = rig.controller.captureCount().value_or(-1);
  // The group asks for 0.67 EV where the body is set to 2/3 EV; the two need only be close, not
  // equal.
  const auto [taken, outcome] = rig.finishWith(rig.controller.fireBracket(
                                                   frameOf(1.0 / 128, 8.0, 400), 3, [] {}, 0.67),
                                               servingUntilCounted(rig.controller, before + 3));
  EXPECT_EQ(outcome, "done");
  EXPECT_EQ(taken.value_or(std::nullopt), 3);
  EXPECT_TRUE(log.contains("ridizu[bracket]: 3/3 frames at 0.67EV"));
  EXPECT_EQ(rig.controller.captureCount(), before + 3);
  // The burst needs the continuous drive, so the controller changes this property for the press
  // and restores it.
  EXPECT_EQ(sim.propertyValue(0xD106), 0) << "the single drive is back after the burst";
  EXPECT_TRUE(rig.controller.cameraBracketAllowed);
  EXPECT_FALSE(shootControllerFiring());
}

}  // namespace
}  // namespace orvane::camera
