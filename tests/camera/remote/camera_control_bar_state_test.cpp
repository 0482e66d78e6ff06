/*
 * Drives the shutter side of the control bar with taps, holds and drags against a simulated Sony
 * body, and checks what reaches the camera, the connection manager and the interval run. A gesture
 * returns before the camera has answered, so a test makes the gesture and then pumps the manual
 * clock and the event loop until the expected state appears. The bar works through the page state,
 * and both share one manager, one run controller and one hardware registry. Failures shown to the
 * user land in `failures` or `busyShown`, while those that are only logged are looked up in `log`.
 */
#include "camera/remote/camera_control_bar_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "camera/capture/capture_run_controller.h"
#include "camera/capture/manual_interval.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/drivers/vendor_wifi_opener.h"
#include "camera/remote/camera_remote_page_state.h"
#include "platform/core/async.h"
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
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;

// A simulated Sony body over PTP/IP on the page's manual clock, with the
// page state, its interval runs and the control bar's shutter side.
class ShutterActionsOnASonyBody : public ::testing::Test {
 protected:
  // When an assertion here fails, gtest skips the test body but still calls TearDown, which may
  // then find `page` and `bar` empty. Resetting an empty pointer does nothing.
  void SetUp() override {
    ASSERT_TRUE(sim.start("sony", "ILCE-7M4")) << sim.startError();
    const auto port = sim.port();
    runTask(manager.connectWithDriver(
                [this, port] {
                  // The driver pauses on the manual clock and reads its time from it, so its
                  // timing and the bar's press times lie on one scale.
                  return std::make_shared<SonyCameraDriver>(
                      vendorWifiOpener("127.0.0.1", "sony", port), false,
                      SonyDriverClock{[this](std::chrono::milliseconds pause) { return clock.wait(pause); },
                                      [this] {
                                        return std::chrono::steady_clock::time_point(
                                            std::chrono::microseconds(clock.nowMicros()));
                                      }});
                },
                CameraLink::wifi),
            20s);
    ASSERT_EQ(manager.linkState(), CameraLinkState::connected);
    // The page reports through these callbacks. Turning them into strings and counters lets a test
    // tell a shown failure, a busy message and silence apart.
    page = std::make_unique<CameraRemotePageState>(CameraRemotePageServices{
        .manager = &manager,
        .captureRuns = runs,
        .clock = &clock,
        .showActionFailed = [this](std::exception_ptr error) { failures.push_back(platform::describeError(error)); },
        .showHardwareBusy = [this] { ++busyShown; }});
    page->initPage(true);
    bar = std::make_unique<CameraControlBarState>(*page, [this] { ++refreshes; });
    bar->initShutterButton();
  }
  void TearDown() override {
    // The bar refers to the page and goes first. The run is then stopped and given time to wind
    // down before the page, the run controller and the connection go, in that order.
    bar.reset();
    stopCaptureRun(*runs);
    // The condition never holds, so this spends all 100 steps, one second of manual time, on
    // answers still under way.
    pump([] { return false; }, 100);
    page.reset();
    disposeCaptureRunController(*runs);
    runTask(manager.disconnectAllCameras());
  }

  // Moves the clock in 10 ms steps, letting the body answer between them,
  // until `done` holds; at most `steps` steps.
  bool pump(const std::function<bool()>& done, int steps = 3000) {
    // The default of 3000 steps is 30 s of manual time. `done` is asked before each step, so a
    // condition that already holds moves no time, and once more after the last step. The inner
    // wait has a condition that cannot hold, which gives the event loop 1 ms of real time per
    // step.
    for (int step = 0; step < steps; ++step) {
      if (done()) return true;
      clock.advance(10ms);
      orvane::testing::runLoopUntil([] { return false; }, 1ms);
    }
    return done();
  }
  // Answers -1 when the driver is not a Sony one, when there is no driver, or when the body has
  // given no count.
  std::int64_t captures() {
    const auto* sony = dynamic_cast<const SonyCameraDriver*>(manager.driver().get());
    return sony ? sony->captureCount().value_or(-1) : -1;
  }
  // A press is over only when the bar has forgotten it, the shutter is no longer held and nothing
  // is latched. One of these alone could hold while another is still open.
  bool settled() { return !bar->pressStart() && !manager.shutterHeld() && !manager.latchedHoldStart(); }

  PtpCameraSimProcess sim;
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  // The initializer uses `manager` and `clock`, so both must be declared above it.
  std::shared_ptr<CaptureRunController> runs = createCaptureRunController(manager, &clock);
  std::unique_ptr<CameraRemotePageState> page;
  std::unique_ptr<CameraControlBarState> bar;
  std::vector<std::string> failures;
  int busyShown = 0;
  int refreshes = 0;
  LogCapture log;
};

TEST_F(ShutterActionsOnASonyBody, ATapFiresOneFrameWithTheFlashAndAFailedTapIsOnlyLogged) {
  const std::int64_t before = captures();
  bar->onShutterTap();
  // The flash is counted at once, before the clock has moved or the body has been pumped for an
  // answer.
  EXPECT_EQ(page->flashes(), 1);
  // Waits for the end of the shot as well as for the new count, so the lease below is asked for
  // when the tap is over.
  ASSERT_TRUE(pump([&] { return captures() == before + 1 && !manager.shotInProgress(); }));

  // Held by a long job elsewhere: the press is refused, logged and not shown.
  const auto job = hardware.leaseHardware({manager.cameraHardwareKey()});
  ASSERT_TRUE(job);
  bar->onShutterTap();
  ASSERT_TRUE(pump([&] { return log.contains("ridizu: shutter error hardware_busy"); }));
  EXPECT_EQ(captures(), before + 1);
  EXPECT_TRUE(failures.empty());
}

TEST_F(ShutterActionsOnASonyBody, AHoldReleasesOnLiftUnderTwoSecondsAndLatchesFromTwoSecondsUntilATap) {
  // The two cases sit on either side of the limit: 1990 ms releases, and 2000 ms, the limit
  // itself, already latches.
  for (const auto& [heldFor, latches] : {std::pair{1990ms, false}, std::pair{2000ms, true}}) {
    bar->onShutterHoldStart();
    const std::optional<std::int64_t> press = bar->pressStart();
    ASSERT_TRUE(press);
    ASSERT_TRUE(pump([&] { return bar->held(); }));
    ASSERT_TRUE(manager.shutterHeld());
    EXPECT_TRUE(bar->ticking());
    // Waiting for held() has already moved the clock, so only the rest is added and the lift comes
    // exactly `heldFor` after the press. If the confirmation took 30 ms, the first case advances
    // 1960 ms.
    clock.advance(heldFor - std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::microseconds(clock.nowMicros() - *press)));
    bar->onShutterHoldEnd();
    if (!latches) {
      // The short hold must be fully released before the next round presses again.
      ASSERT_TRUE(pump([&] { return settled(); })) << heldFor.count();
      EXPECT_FALSE(bar->ticking());
      continue;
    }
    ASSERT_TRUE(pump([&] { return manager.latchedHoldStart().has_value(); }));
    // The latched exposure counts from the press, not from the lift or from the body's
    // confirmation.
    EXPECT_EQ(manager.latchedHoldStart(), press);
    EXPECT_TRUE(manager.shutterHeld()) << "the shutter stays open";
    EXPECT_TRUE(bar->timedExposureRunning());
    EXPECT_EQ(bar->exposureStart(), base::DateTime::fromMicrosecondsSinceEpoch(*press, true));
    EXPECT_TRUE(bar->ticking());
  }
  // The tap ends the latched exposure instead of firing a new frame.
  const int flashes = page->flashes();
  const std::int64_t before = captures();
  bar->onShutterTap();
  ASSERT_TRUE(pump([&] { return settled(); }));
  EXPECT_EQ(page->flashes(), flashes);
  EXPECT_FALSE(bar->ticking());
  // Another 50 steps, half a second, give a stray frame the chance to show up in the count.
  pump([] { return false; }, 50);
  EXPECT_EQ(captures(), before);
  EXPECT_TRUE(failures.empty());
}

TEST_F(ShutterActionsOnASonyBody, HoldsConfirmedAfterTheLiftOrAfterANewerPressReleaseAtOnce) {
  // The finger lifts while the body has not answered the press.
  sim.stallReplies();
  bar->onShutterHoldStart();
  bar->onShutterHoldEnd();
  // There is no confirmed hold to release yet, so the bar remembers the lift and acts on it when
  // the confirmation comes.
  EXPECT_TRUE(bar->liftedEarly());
  sim.releaseReplies();
  // The shutter does open once the replies flow again, and then closes without any further
  // gesture.
  ASSERT_TRUE(pump([&] { return manager.shutterHeld(); }));
  ASSERT_TRUE(pump([&] { return settled(); }));

  // Two long presses in quick succession, both lifted before any answer:
  // the first's confirmation finds the newer press and lets go, the second's
  // finds its finger lifted.
  sim.stallReplies();
  bar->onShutterHoldStart();
  const std::optional<std::int64_t> first = bar->pressStart();
  bar->onShutterHoldEnd();
  // Time moves only when the test moves it. Without this advance both presses would start at the
  // same instant and their start times could not tell them apart.
  clock.advance(600ms);
  bar->onShutterHoldStart();
  EXPECT_NE(bar->pressStart(), first);
  bar->onShutterHoldEnd();
  sim.releaseReplies();
  ASSERT_TRUE(pump([&] { return settled(); }));
  // The extra half second shows that no late answer to either press opens or latches the shutter
  // again.
  pump([] { return false; }, 50);
  EXPECT_TRUE(settled());
  EXPECT_FALSE(manager.latchedHoldStart());
  EXPECT_TRUE(failures.empty());
}

TEST_F(ShutterActionsOnASonyBody, AHoldTheCameraRefusesResetsThePressAndSaysSo) {
  const auto job = hardware.leaseHardware({manager.cameraHardwareKey()});
  bar->onShutterHoldStart();
  ASSERT_TRUE(pump([&] { return !failures.empty(); }));
  EXPECT_EQ(failures.front(), "hardware_busy");
  // Checked without pumping again: the press is already reset when the failure is shown. Unlike a
  // refused tap, a refused hold does reach the user.
  EXPECT_TRUE(settled());
  EXPECT_FALSE(bar->ticking());
}

TEST_F(ShutterActionsOnASonyBody, ADragUpPastThirtyPixelsStartsAndStopsTheIntervalRunAndDownTheMovie) {
  // Three frames with gaps of two seconds keep the run active after its first frame, so the later
  // drag has something to stop.
  page->storeIntervalSchedule(copyCaptureSchedule(page->intervalSettings(), {.gapSeconds = 2.0, .frameCount = 3}));
  int closed = 0;
  bar->setIntervalPanel(true, [&closed] { ++closed; });
  // 29 px arms nothing; 30 px arms the interval; down arms the movie.
  for (const auto& [offset, interval, movie] :
       {std::tuple{-29.0, false, false}, std::tuple{29.0, false, false}, std::tuple{30.0, false, true},
        std::tuple{-30.0, true, false}, std::tuple{-80.0, true, false}}) {
    // Upward offsets are negative. Both limits include 30 px itself, and a new drag starts for
    // each case so that no arming carries over.
    bar->onDragStart();
    bar->onDragUpdate(offset);
    EXPECT_EQ(bar->intervalArmed(), interval) << offset;
    EXPECT_EQ(bar->movieArmed(), movie) << offset;
  }
  // Continues the last drag of the loop, which stood at -80 and had the interval armed. Coming
  // back to -10 disarms it before the lift.
  bar->onDragUpdate(-10);
  bar->onDragEnd();
  EXPECT_EQ(runs->phase, IntervalShootPhase::idle) << "a drag that came back starts nothing";

  bar->onDragStart();
  bar->onDragUpdate(-31);
  bar->onDragEnd();
  EXPECT_FALSE(bar->intervalArmed());
  ASSERT_TRUE(captureRunActive(*runs));
  EXPECT_EQ(runs->schedule.frameCount, 3);
  EXPECT_EQ(closed, 1) << "the open interval panel closes";
  ASSERT_TRUE(pump([&] { return runs->framesDone >= 1; }));

  // The same upward drag stops the run when one is active. The panel is already closed, so its
  // callback is not called again.
  bar->onDragStart();
  bar->onDragUpdate(-40);
  bar->onDragEnd();
  EXPECT_FALSE(captureRunActive(*runs));
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(failures.empty());

  // Down starts a movie, which this body cannot record over its link: the
  // refusal is shown.
  bar->onDragStart();
  bar->onDragUpdate(30);
  bar->onDragEnd();
  ASSERT_TRUE(pump([&] { return !failures.empty(); }));
  EXPECT_EQ(failures, std::vector<std::string>{"setMovieRecord is not supported on this camera"});
}

TEST_F(ShutterActionsOnASonyBody, AnIntervalStartWhileAnotherComponentHoldsTheCameraShowsTheBusyMessage) {
  const auto job = hardware.leaseHardware({manager.cameraHardwareKey()});
  EXPECT_FALSE(page->startIntervalShooting());
  EXPECT_EQ(busyShown, 1);
  EXPECT_EQ(runs->phase, IntervalShootPhase::idle);
  // The refused start leaves no run lease behind, so it cannot block the press that follows.
  EXPECT_FALSE(manager.captureRunLease());
  // Must be given back here, or the hold below would be refused as well.
  hardware.releaseHardwareLease(*job);

  // A press under way claims the camera too.
  bar->onShutterHoldStart();
  ASSERT_TRUE(pump([&] { return manager.shutterHeld(); }));
  EXPECT_FALSE(page->startIntervalShooting());
  EXPECT_EQ(busyShown, 2);
  EXPECT_EQ(runs->phase, IntervalShootPhase::idle);
  bar->onShutterHoldEnd();
  ASSERT_TRUE(pump([&] { return settled(); }));
  EXPECT_TRUE(failures.empty());

  // The same call succeeds once neither the foreign lease nor the press claims the camera.
  EXPECT_TRUE(page->startIntervalShooting());
  EXPECT_TRUE(captureRunActive(*runs));
}

TEST_F(ShutterActionsOnASonyBody, ASecondDisconnectWhileOneRunsDoesNothing) {
  // Hidden first, so that the panel seen at the end is known to come from the disconnection.
  page->showConnectPanel(false);
  bool firstDone = false;
  platform::runDetached([](CameraRemotePageState* state, bool* done) -> QCoro::Task<> {
    co_await state->disconnectCamera();
    *done = true;
  }(page.get(), &firstDone));
  // The detached coroutine has run up to its first wait by now, so the flag is already set when
  // the second call comes.
  EXPECT_TRUE(page->disconnecting());
  bool secondDone = false;
  platform::runDetached([](CameraRemotePageState* state, bool* done) -> QCoro::Task<> {
    co_await state->disconnectCamera();
    *done = true;
  }(page.get(), &secondDone));
  // No pumping lies between the call and this check: the second call sees the first under way and
  // ends without waiting for it.
  EXPECT_TRUE(secondDone) << "returns at once";
  ASSERT_TRUE(pump([&] { return firstDone; }));
  EXPECT_FALSE(page->disconnecting());
  EXPECT_EQ(manager.driver(), nullptr);
  EXPECT_TRUE(page->connectPanelShown());
  EXPECT_TRUE(failures.empty());

  // Without a camera a tap is a logged refusal and an interval start does nothing.
  bar->onShutterTap();
  ASSERT_TRUE(pump([&] { return log.contains("ridizu: shutter error not connected"); }));
  EXPECT_FALSE(page->startIntervalShooting());
  // A missing camera is not a busy one, so no message is counted.
  EXPECT_EQ(busyShown, 0);
}

}  // namespace
}  // namespace orvane::camera
