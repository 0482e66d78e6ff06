/*
 * Runs the exposure feedback of a schedule against a simulated Sony body over PTP/IP: a frame is
 * armed, fired, handed back to the host and metered, and the ramp's status is read after each
 * stage. The fixture connects the camera through the real driver and shoot controller, while a
 * manual clock replaces camera time. Nothing that waits on that clock moves by itself, so tasks go
 * through drive, which advances it and lets the event loop serve the body in turn. The tests cover
 * a good hand-back, one without a readable JPEG, and a camera that disconnects while its picture
 * is awaited.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "camera/drivers/sony_camera_driver.h"
#include "camera/drivers/sony_driver_settling.h"
#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/shooting_body.h"
#include "camera/sony/sony_wifi_connect.h"
#include "planning/eclipse_planner/sequence/schedule_auto_exposure_feedback.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;
using Status = ScheduleAutoExposureStatus;

const base::DateTime kEight = base::DateTime::utc(2027, 8, 2, 20, 0);

// Arming, firing and feedback each rebuild the frame from its time alone, so all three work with
// identical settings.
common::ExposureSetting frameAt(base::DateTime time) {
  common::ExposureSetting frame;
  frame.time = time;
  frame.iso = 400;
  frame.fNumber = 8;
  frame.shutterSeconds = 1.0 / 250;
  frame.reference = true;
  return frame;
}

// A simulated Sony body saving to the host and its card, connected over
// PTP/IP to a run of a shoot controller, with the feedback of a ramp on.
class SimulatedSonyFeedback : public ::testing::Test {
 protected:
  void SetUp() override {
    // A body of the family whose stills the driver reads whole, so that each
    // hand-back leaves the body with nothing held.
    ASSERT_TRUE(sim.start("sony", "ILCE-7M3")) << sim.startError();
    // The simulator's port can be read only once it has started.
    settings.ptpIpPort = sim.port();
    // The transport's own waits finish at once, so connecting costs no real delay.
    settings.wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    runTask(manager.connectWithDriver(
                [this] {
                  return std::make_shared<camera::SonyCameraDriver>(
                      camera::sonyWifiTransportOpener("127.0.0.1", std::nullopt, settings), true);
                },
                camera::CameraLink::wifi),
            20s);
    ASSERT_TRUE(controller.isConnected());
    // Feedback depends on fetching the picture back from the body, so the setup stops here if this
    // connection cannot do that.
    ASSERT_TRUE(controller.canFetchCaptures());
    controller.beginRun();
    ramp.setEnabled(true);
  }
  void TearDown() override {
    // Ending the run goes through drive rather than runTask because the camera clock has to keep
    // moving meanwhile.
    if (controller.running()) drive(controller.endRun());
    // Lets anything still waiting up to a minute on the manual clock fall due before the camera is
    // disconnected.
    clock.advance(1min);
    camera::testing::disconnectAllSettlingSony(manager);
  }

  // Runs `task` to its end, moving the camera clock in 10 ms steps and
  // letting the loop serve the body's replies between them.
  bool drive(QCoro::Task<> task, const std::function<void()>& betweenSteps = {}) {
    bool done = false;
    // The task and the flag are passed as parameters because a coroutine keeps its parameters in
    // its own frame, while the captures of this temporary lambda would be gone after the first
    // suspension.
    platform::runDetached([](QCoro::Task<> t, bool* out) -> QCoro::Task<> {
      try {
        co_await std::move(t);
      } catch (const std::exception& error) {
        // An exception becomes a test failure, and the flag is still set afterwards, so the loop
        // below ends at once instead of running out its steps.
        ADD_FAILURE() << error.what();
      }
      *out = true;
    }(std::move(task), &done));
    // At most 3000 steps of 10 ms, or 30 s of camera time; a task that takes longer makes drive
    // return false.
    for (int step = 0; step < 3000 && !done; ++step) {
      clock.advance(10ms);
      // The condition is never true, so the event loop runs for the full 2 ms and the simulator's
      // replies can arrive.
      orvane::testing::runLoopUntil([] { return false; }, 2ms);
      if (betweenSteps) betweenSteps();
    }
    return done;
  }
  // Moves the camera clock and serves the body until `condition` holds.
  bool serveUntil(const std::function<bool()>& condition) {
    // The condition is tested before each step, so one that already holds leaves the clock
    // untouched.
    for (int step = 0; step < 3000 && !condition(); ++step) {
      clock.advance(10ms);
      orvane::testing::runLoopUntil([] { return false; }, 2ms);
    }
    return condition();
  }
  // Arms the feedback for the frame at `time` and fires it; the run's clock
  // waits for the body to count the frame unless the body holds its captures.
  void armAndFire(base::DateTime time, bool bodyCounts = true) {
    // No interval to a next frame is given, so the cadence check does not stand in the way and the
    // ramp can reach planned before any hand-back has been timed.
    ASSERT_TRUE(drive(armScheduleFeedback(ramp, controller, frameAt(time), std::nullopt)));
    ASSERT_EQ(ramp.status(), Status::planned) << ramp.messageCode();
    // Has to be read before firing, as the wait is for one more than this. A body that reports no
    // count yet starts from −1, so the wait is for 0.
    const std::int64_t before = controller.captureCount().value_or(-1);
    ASSERT_TRUE(drive(controller.fire(frameAt(time)),
                      bodyCounts ? camera::testing::servingUntilCounted(controller, before + 1) : nullptr));
  }
  QCoro::Task<> feedbackOf(base::DateTime time) {
    const common::ExposureSetting frame = frameAt(time);
    return scheduleFeedback(ramp, controller, ShotRecord{frame, time, frame}, ScheduleFeedbackPhase::running);
  }

  // The order of the members matters: the manager uses the clock and the lease registry, and the
  // controller uses the manager. Destruction runs in reverse, so the simulator outlives everything
  // connected to it.
  PtpCameraSimProcess sim;
  camera::SonyWifiSettings settings;
  orvane::testing::LogCapture log;
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  camera::CameraConnectionManager manager{camera::CameraConnectionServices{&clock, &hardware}};
  camera::CameraShootController controller{manager, &clock};
  ExposureRampController ramp;
};

TEST_F(SimulatedSonyFeedback, AFiredFrameIsHandedBackAndMeteredThenSetsTheCadence) {
  ASSERT_TRUE(drive(armScheduleFeedback(ramp, controller, frameAt(kEight), 10000)));
  EXPECT_EQ(ramp.status(), Status::feedbackCadenceLimited) << "no hand-back measured yet";

  armAndFire(kEight);
  ASSERT_TRUE(drive(feedbackOf(kEight)));
  EXPECT_TRUE(log.contains("ridizu[still]: matched capture #")) << "the body's own JPEG of the frame";
  ASSERT_TRUE(ramp.lastMeterResult) << ramp.messageCode();
  EXPECT_EQ(ramp.lastPhotoSize(), QSize(640, 426)) << "the whole still, not its thumbnail";
  ASSERT_GE(ramp.lastPhoto().size(), 2u);
  // 0xFF 0xD8 is the marker that opens a JPEG file, which shows that the bytes are the picture
  // itself.
  EXPECT_EQ(static_cast<unsigned char>(ramp.lastPhoto()[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(ramp.lastPhoto()[1]), 0xD8);
  EXPECT_NE(ramp.status(), Status::feedbackUnavailable);
  EXPECT_NE(ramp.status(), Status::unreadable);
  // The controller must not keep pointing at the feedback camera once the hand-back is over.
  EXPECT_EQ(controller.feedbackCamera, nullptr);

  const std::optional<int> measured = ramp.measuredPhotoReturnMs();
  ASSERT_TRUE(measured);
  EXPECT_GE(*measured, 100);
  // The interval must be at least 1.2 times the measured return time. For 101 ms that is 121.2,
  // rounded up to 122, so 121 ms is refused; adding 2 gives 123 ms, just past the limit, which is
  // accepted.
  const auto tooClose = static_cast<std::int64_t>(std::ceil(*measured * 1.2)) - 1;
  ASSERT_TRUE(drive(armScheduleFeedback(ramp, controller, frameAt(kEight), tooClose)));
  EXPECT_EQ(ramp.status(), Status::feedbackCadenceLimited);
  EXPECT_EQ(ramp.messageCode(), "capture_feedback_exceeds_interval");
  ASSERT_TRUE(drive(armScheduleFeedback(ramp, controller, frameAt(kEight), tooClose + 2)));
  EXPECT_EQ(ramp.status(), Status::planned);
}

TEST_F(SimulatedSonyFeedback, AHandBackThatHoldsNoJpegLeavesTheFeedbackUnavailable) {
  // Applies to the next capture, so it has to be sent before the frame is fired.
  sim.require("sony-corrupt-next");
  armAndFire(kEight);
  ASSERT_TRUE(drive(feedbackOf(kEight)));
  EXPECT_EQ(ramp.status(), Status::feedbackUnavailable);
  EXPECT_EQ(ramp.messageCode(), "capture_feedback_missing_or_ambiguous");
  // The picture did arrive but could not be read, so it is counted, unlike the dropped one in the
  // next test.
  EXPECT_EQ(ramp.meter.unreadablePhotos, 1);
  EXPECT_FALSE(ramp.lastMeterResult);
}

TEST_F(SimulatedSonyFeedback, ACameraGoneWhileItsPictureIsAwaitedLeavesTheStatusAlone) {
  sim.require("sony-hold-captures 1");  // the frame reaches the host only when delivered
  // The body keeps the frame back, so waiting for its capture count to rise would not end.
  armAndFire(kEight, false);
  bool gone = false;
  bool disconnected = false;
  ASSERT_TRUE(drive(feedbackOf(kEight), [&] {
    // The disconnect starts only once the ramp is reading feedback, and only once, since this runs
    // after every step of drive.
    if (gone || ramp.status() != Status::readingFeedback) return;
    gone = true;
    platform::runDetached([](camera::CameraConnectionManager& m, bool* done) -> QCoro::Task<> {
      co_await m.disconnectAllCameras();
      *done = true;
    }(manager, &disconnected));
  }));
  EXPECT_TRUE(gone);
  // The feedback may finish before the disconnect does, so the clock and the loop have to keep
  // going until both are done.
  ASSERT_TRUE(serveUntil([&] { return disconnected; }));
  EXPECT_EQ(ramp.status(), Status::readingFeedback) << "dropped without touching the status";
  EXPECT_FALSE(ramp.lastMeterResult);
  EXPECT_EQ(ramp.meter.unreadablePhotos, 0);
  // Although the status stays as it was, the busy flag and the source must be released, or they
  // would still claim a hand-back that is over.
  EXPECT_FALSE(ramp.feedbackBusy);
  EXPECT_EQ(ramp.feedbackSource, nullptr);
}

}  // namespace
}  // namespace orvane::planning
