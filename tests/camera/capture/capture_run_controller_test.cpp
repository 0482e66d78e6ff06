/*
 * Runs the interval shooting controller on a hand-driven clock and checks when it fires, what it
 * counts and how a run ends. The controller gets its surroundings as callbacks: a capture counter,
 * a trigger taking the press duration, and a lease release. A run goes from waiting through firing
 * and gap to finished or idle, driven by a 200 ms tick and by a timer set for the next frame.
 * Tests start a run, advance the clock and then read the controller's public state; the summary
 * appears once the frame count is settled.
 */
#include "camera/capture/capture_run_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "platform/core/completer.h"
#include "support/manual_camera_clock.h"
#include "support/log_capture.h"

namespace orvane::camera {
namespace {

using base::DateTime;
using base::Duration;
using std::chrono::milliseconds;

// A fixed origin lets the tests state planned fire times as exact instants.
const DateTime kOrigin = DateTime::utc(2026, 8, 12, 22, 0, 0);


// A camera as the run sees it: a trigger that answers at once (ok or a
// failure) or holds the frame until the test lets it go, and an optional
// capture counter.
class RunFixture : public ::testing::Test {
 protected:
  // The order of the members matters. The controller keeps the clock's address and its callbacks
  // use the members above it, so those must be built earlier and destroyed later than the
  // controller.
  testing::ManualCameraClock clock{kOrigin.microsecondsSinceEpoch()};
  std::vector<Duration> presses;
  std::deque<std::string> failures;       // one per frame; "" is a success
  bool holdFrames = false;                // the next frames stay in flight
  // The stored completer shares its state with the one the trigger awaits, so completing held[0]
  // in a test resumes that frame.
  std::vector<platform::Completer<void>> held;
  // When empty, frames are counted by successful triggers; when set, by how far the camera's
  // number has moved since the start.
  std::optional<std::int64_t> cameraCount;  // none: not counted
  int leaseReleases = 0;
  int notifications = 0;

  std::shared_ptr<CaptureRunController> controller = std::make_shared<CaptureRunController>(
      [this] { return cameraCount; },
      [this](Duration press) -> QCoro::Task<> {
        // Recorded before the outcome is known, so held and failed frames count as presses too.
        presses.push_back(press);
        if (holdFrames) {
          platform::Completer<void> frame;
          held.push_back(frame);
          co_await frame;
          co_return;
        }
        std::string failure;
        if (!failures.empty()) {
          failure = failures.front();
          failures.pop_front();
        }
        if (!failure.empty()) throw std::runtime_error(failure);
      },
      [this] { ++leaseReleases; }, &clock);
  platform::ListenerHandle listening = controller->addListener([this] { ++notifications; });

  DateTime now() const { return controller->now(); }
  void advance(milliseconds span) { clock.advance(span); }
  // Ends the run while the clock and the captured members still exist, so no timer or callback is
  // left to reach into a destroyed fixture.
  void TearDown() override { disposeCaptureRunController(*controller); }
};

TEST_F(RunFixture, FiresEveryFrameOnScheduleAndFinishes) {
  startCaptureRun(controller, {.startDelaySeconds = 2, .gapSeconds = 3, .exposureSeconds = 0, .frameCount = 3});
  EXPECT_EQ(controller->phase, IntervalShootPhase::waiting);
  EXPECT_EQ(controller->countdown, 2);
  EXPECT_EQ(captureRunCountdown(*controller), 2);
  EXPECT_EQ(captureRunProgress(*controller), 0.0);

  // At 1.9 s, 0.1 s of the delay is left; the countdown rounds up, so it shows 1 and not 0.
  advance(milliseconds(1900));
  EXPECT_TRUE(presses.empty());
  EXPECT_EQ(controller->countdown, 1);
  advance(milliseconds(100));  // the tick at 2.0 s fires
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0], Duration::milliseconds(kShortPressMilliseconds));
  EXPECT_EQ(controller->phase, IntervalShootPhase::gap);
  EXPECT_EQ(controller->framesDone, 1);
  // The frame at 2 s ends at once and the 3 s gap counts from there, so the next is due at 5 s and
  // the last at 8 s.
  EXPECT_EQ(controller->nextFireTime, kOrigin.add(Duration::seconds(5)));

  advance(milliseconds(2900));
  EXPECT_EQ(presses.size(), 1u);
  advance(milliseconds(100));
  EXPECT_EQ(presses.size(), 2u);
  EXPECT_NEAR(*captureRunProgress(*controller), 2.0 / 3, 1e-12);
  advance(milliseconds(3000));
  EXPECT_EQ(presses.size(), 3u);
  EXPECT_EQ(controller->phase, IntervalShootPhase::finished);
  EXPECT_EQ(leaseReleases, 1);
  ASSERT_TRUE(controller->summary);
  // The run's start is the moment startCaptureRun was called, not the first frame at 2 s, so the
  // summary covers the delay as well.
  EXPECT_EQ(*controller->summary, buildCaptureRunSummary(CaptureSchedule{.startDelaySeconds = 2, .gapSeconds = 3,
                                                                         .frameCount = 3},
                                                         3, kOrigin, kOrigin.add(Duration::seconds(8))));
  EXPECT_EQ(captureRunProgress(*controller), 1.0);

  advance(milliseconds(10'000));  // nothing runs after the end
  EXPECT_EQ(presses.size(), 3u);
  // A finished run keeps its phase until it is acknowledged; time passing does not turn it idle.
  acknowledgeCaptureRunFinished(*controller);
  EXPECT_EQ(controller->phase, IntervalShootPhase::idle);
}

TEST_F(RunFixture, AStartTimeIsWaitedForAndAPressHoldsTheExposure) {
  startCaptureRun(controller, {.startTime = kOrigin.add(Duration::seconds(4)), .gapSeconds = 2, .exposureSeconds = 3,
                               .frameCount = 2});
  EXPECT_EQ(controller->countdown, 4);
  advance(milliseconds(4000));
  ASSERT_EQ(presses.size(), 1u);
  // A non-zero exposure is passed to the trigger as the press duration; with exposure 0 the short
  // press is used instead.
  EXPECT_EQ(presses[0], Duration::seconds(3));
}

TEST_F(RunFixture, ARunningExposureCountsUpItsSeconds) {
  holdFrames = true;
  startCaptureRun(controller, {.gapSeconds = 2, .exposureSeconds = 3, .frameCount = 2});
  ASSERT_EQ(presses.size(), 1u);  // no delay: the first tick fires at once
  EXPECT_EQ(controller->phase, IntervalShootPhase::firing);
  EXPECT_EQ(controller->exposureStart, kOrigin);
  // While firing, captureRunCountdown gives nothing, although the countdown field below counts the
  // exposure's seconds upwards.
  EXPECT_EQ(captureRunCountdown(*controller), std::nullopt);
  advance(milliseconds(1000));
  EXPECT_EQ(controller->countdown, 1);
  // 2.2 s into the exposure shows 2: elapsed time is rounded down, unlike the remaining time in a
  // delay, which is rounded up.
  advance(milliseconds(1200));
  EXPECT_EQ(controller->countdown, 2);
  advance(milliseconds(5000));
  EXPECT_EQ(controller->countdown, 3);  // never above the exposure
  held[0].complete();
  EXPECT_EQ(controller->phase, IntervalShootPhase::gap);
  EXPECT_EQ(controller->countdown, std::nullopt);
}

TEST_F(RunFixture, AnUnlimitedRunGoesOnUntilStopped) {
  startCaptureRun(controller, {.gapSeconds = 1, .frameCount = 0});
  EXPECT_EQ(captureRunProgress(*controller), std::nullopt);
  // Frames fall at 0, 1, ... 9 s, which makes ten. Stopping at 9.95 s keeps clear of the one due
  // at 10 s.
  advance(milliseconds(9'950));
  EXPECT_EQ(presses.size(), 10u);
  stopCaptureRun(*controller);
  EXPECT_EQ(controller->phase, IntervalShootPhase::idle);
  EXPECT_EQ(leaseReleases, 1);
  ASSERT_TRUE(controller->summary);
  EXPECT_TRUE(controller->summary->unlimited);
  EXPECT_EQ(controller->summary->framesPlanned, 0);
  EXPECT_EQ(controller->summary->framesDone, 10);
  advance(milliseconds(5000));
  EXPECT_EQ(presses.size(), 10u);
  stopCaptureRun(*controller);  // idle: nothing
  EXPECT_EQ(leaseReleases, 1);
}

TEST_F(RunFixture, FailedFramesAreDroppedUntilFiveInARowEndTheRun) {
  testing::LogCapture log;
  // One outcome per second from 0 s: four failures at 0 to 3 s, a success at 4 s, then five
  // failures at 5 to 9 s, the last of which ends the run.
  failures = {"busy", "busy", "busy", "busy", "", "a", "b", "c", "d", "camera_lease_expired"};
  startCaptureRun(controller, {.gapSeconds = 1, .frameCount = 20});
  // Stops between frames, just before the one at 4 s, so the row of four failures can be read.
  advance(milliseconds(3'950));
  EXPECT_EQ(controller->consecutiveFailures, 4);  // four in a row go on
  EXPECT_EQ(controller->phase, IntervalShootPhase::gap);
  advance(milliseconds(1000));
  EXPECT_EQ(controller->consecutiveFailures, 0);  // a success resets the row
  EXPECT_EQ(controller->framesDone, 1);
  EXPECT_EQ(controller->failuresThisRun, 4);
  // At 9.95 s the fifth failure in a row has happened. The total is 4 + 5 = 9, because a success
  // resets the row but not the run's total.
  advance(milliseconds(5000));
  EXPECT_EQ(controller->phase, IntervalShootPhase::idle);
  EXPECT_EQ(controller->failuresThisRun, 9);
  EXPECT_EQ(controller->lastError, "camera_lease_expired");
  ASSERT_TRUE(controller->summary);
  EXPECT_EQ(controller->summary->error, "camera_lease_expired");
  EXPECT_EQ(controller->summary->framesDone, 1);
  EXPECT_EQ(leaseReleases, 1);
  EXPECT_TRUE(log.contains("ridizu: interval frame failed (1 in a row, 1 dropped this run) — busy"));
  EXPECT_TRUE(log.contains("ridizu: interval frame failed (5 in a row, 9 dropped this run) — camera_lease_expired"));
  // The queue is empty by now, so any further press would succeed and show up as an eleventh.
  advance(milliseconds(5000));
  EXPECT_EQ(presses.size(), 10u);
}

TEST_F(RunFixture, AFailureOnTheLastFrameStillFinishesWhenTheTargetIsMet) {
  failures = {"", "", "late"};
  // Progress is measured from this first reading, so a later 12 means two frames and meets the
  // target.
  cameraCount = 10;
  startCaptureRun(controller, {.gapSeconds = 1, .frameCount = 2});
  cameraCount = 11;
  advance(milliseconds(1000));
  cameraCount = 12;  // the camera counted the second frame though the trigger failed afterwards
  advance(milliseconds(1000));
  EXPECT_EQ(controller->phase, IntervalShootPhase::finished);
  EXPECT_EQ(controller->framesDone, 2);
}

TEST_F(RunFixture, StoppingWithAFrameInFlightSumsUpWhenItEnds) {
  for (const bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    holdFrames = true;
    // Drops the frame of the previous pass so that held[0] is the one in flight now.
    held.clear();
    startCaptureRun(controller, {.gapSeconds = 2, .frameCount = 5});
    ASSERT_EQ(held.size(), 1u);
    // The fixture serves both passes, so the release is checked as a difference from this count.
    const int releases = leaseReleases;
    stopCaptureRun(*controller);
    EXPECT_EQ(controller->phase, IntervalShootPhase::idle);
    EXPECT_EQ(leaseReleases, releases + 1);
    // Also shows, in the second pass, that starting a run clears the summary of the run before it.
    EXPECT_FALSE(controller->summary);
    // Time alone does not bring the summary; it waits for the frame, whose outcome decides whether
    // the count is 1 or 0.
    advance(milliseconds(3000));
    EXPECT_FALSE(controller->summary);
    if (succeeds) {
      held[0].complete();
    } else {
      held[0].completeError(std::make_exception_ptr(std::runtime_error("no")));
    }
    ASSERT_TRUE(controller->summary);
    EXPECT_EQ(controller->summary->framesDone, succeeds ? 1 : 0);
    EXPECT_EQ(controller->consecutiveFailures, 0);  // not counted against anything
    EXPECT_FALSE(controller->pendingSummaryGeneration);
  }
}

TEST_F(RunFixture, AFrameOfAnEarlierRunIsNotCountedInTheNext) {
  holdFrames = true;
  startCaptureRun(controller, {.gapSeconds = 2, .frameCount = 5});
  ASSERT_EQ(held.size(), 1u);
  holdFrames = false;
  // Starting again replaces the run while its first frame is still open. The 10 s delay keeps the
  // new run from firing, so any count seen below could come only from the old frame.
  startCaptureRun(controller, {.startDelaySeconds = 10, .gapSeconds = 2, .frameCount = 5});
  held[0].completeError(std::make_exception_ptr(std::runtime_error("late")));
  EXPECT_EQ(controller->failuresThisRun, 0);
  EXPECT_EQ(controller->framesDone, 0);
  EXPECT_FALSE(controller->summary);
  EXPECT_EQ(controller->phase, IntervalShootPhase::waiting);
}

TEST_F(RunFixture, CameraCountedFramesFollowTheCameraAndSumUpAfterAPause) {
  cameraCount = 40;
  startCaptureRun(controller, {.gapSeconds = 2, .frameCount = 5});
  EXPECT_EQ(controller->captureCountAtStart, 40);
  EXPECT_EQ(controller->framesDone, 0);  // the trigger answered but the camera has not counted
  cameraCount = 41;
  // One tick is enough for the controller to read the camera's counter again; no new press is
  // needed.
  advance(milliseconds(200));
  EXPECT_EQ(controller->framesDone, 1);
  cameraCount = 43;  // a frame the camera took on its own counts too
  advance(milliseconds(200));
  EXPECT_EQ(controller->framesDone, 3);
  // With a camera counter, stopping does not sum up at once: the controller leaves the camera 800
  // ms to report late frames.
  stopCaptureRun(*controller);
  EXPECT_FALSE(controller->summary);
  // Reported after the stop but within the 800 ms, so it still counts: 44 - 40 = 4 frames.
  cameraCount = 44;
  advance(milliseconds(799));
  EXPECT_FALSE(controller->summary);
  advance(milliseconds(1));
  ASSERT_TRUE(controller->summary);
  EXPECT_EQ(controller->summary->framesDone, 4);
  // The end is the instant of summing up, 1.2 s into the run, and not the stop at 0.4 s.
  EXPECT_EQ(controller->summary->endedAt, now());
}

TEST_F(RunFixture, TheCameraCountReachingTheTargetFinishesTheRun) {
  cameraCount = 0;
  startCaptureRun(controller, {.gapSeconds = 10, .frameCount = 3});
  cameraCount = 3;
  // The tick at 0.2 s reads 3 of 3 and ends the run long before the second press, which would be
  // due at 10 s.
  advance(milliseconds(200));
  EXPECT_EQ(controller->phase, IntervalShootPhase::finished);
  EXPECT_EQ(presses.size(), 1u);
  EXPECT_EQ(leaseReleases, 1);
}

TEST_F(RunFixture, AShortGapFiresItsFrameOnceFromItsOwnTimer) {
  startCaptureRun(controller, {.gapSeconds = 0.5, .frameCount = 0});
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(controller->phase, IntervalShootPhase::gap);
  EXPECT_EQ(captureRunCountdown(*controller), std::nullopt);  // not shown under 1 s
  // The tick at 0.4 s passes here without firing, since the frame is due at 0.5 s.
  advance(milliseconds(499));
  EXPECT_EQ(presses.size(), 1u);
  advance(milliseconds(1));  // before the tick at 0.6 s
  EXPECT_EQ(presses.size(), 2u);
  advance(milliseconds(100));  // the tick finds nothing due
  EXPECT_EQ(presses.size(), 2u);
  // Brings the clock to exactly 3.0 s, so the frame due at that instant is included.
  advance(milliseconds(2400));
  EXPECT_EQ(presses.size(), 7u);  // 0, 0.5, ... 3.0 s: each once
}

// A frame that ends between two ticks: the next one starts one gap later,
// not at the tick after that.
TEST_F(RunFixture, ALongGapsFrameFiresAtItsPlannedInstantBetweenTicks) {
  holdFrames = true;
  startCaptureRun(controller, {.gapSeconds = 3, .frameCount = 0});
  ASSERT_EQ(presses.size(), 1u);
  advance(milliseconds(70));
  holdFrames = false;
  held[0].complete();
  ASSERT_EQ(controller->phase, IntervalShootPhase::gap);
  // The gap counts from the end of the frame at 0.07 s, which puts the next one between the ticks
  // at 3.0 and 3.2 s.
  EXPECT_EQ(controller->nextFireTime, kOrigin.add(Duration::milliseconds(3070)));
  advance(milliseconds(2999));
  EXPECT_EQ(presses.size(), 1u);
  advance(milliseconds(1));
  EXPECT_EQ(presses.size(), 2u);
  advance(milliseconds(200));  // the tick finds nothing due
  EXPECT_EQ(presses.size(), 2u);
}

TEST_F(RunFixture, ALongGapShowsItsCountdown) {
  startCaptureRun(controller, {.gapSeconds = 1, .frameCount = 0});
  advance(milliseconds(200));
  EXPECT_EQ(controller->phase, IntervalShootPhase::gap);
  // A gap of 1 s is the shortest one shown; with 0.8 s left it rounds up to 1.
  EXPECT_EQ(captureRunCountdown(*controller), 1);
  EXPECT_EQ(controller->countdown, 1);
}

TEST_F(RunFixture, NotificationsCoalesceTheUnchangedCountdown) {
  startCaptureRun(controller, {.startDelaySeconds = 60, .frameCount = 1});
  // Taken after the start, so the notifications made by starting are left out.
  const int afterStart = notifications;
  advance(milliseconds(800));  // four ticks, still 60 s to go
  EXPECT_EQ(notifications, afterStart);
  advance(milliseconds(200));  // 59 s
  EXPECT_EQ(notifications, afterStart + 1);
}

TEST_F(RunFixture, ADisposedControllerStopsAndStaysQuiet) {
  startCaptureRun(controller, {.gapSeconds = 1, .frameCount = 0});
  // TearDown disposes this controller a second time, so disposing has to tolerate being repeated.
  disposeCaptureRunController(*controller);
  EXPECT_EQ(leaseReleases, 1);
  const int before = notifications;
  const std::size_t pressed = presses.size();
  advance(milliseconds(5000));
  EXPECT_EQ(presses.size(), pressed);
  EXPECT_EQ(notifications, before);
}

TEST_F(RunFixture, StoppingAFinishedRunKeepsItsSummary) {
  startCaptureRun(controller, {.gapSeconds = 1, .frameCount = 1});
  // With no delay and a trigger that answers at once, the single frame finishes the run inside
  // startCaptureRun.
  ASSERT_EQ(controller->phase, IntervalShootPhase::finished);
  const CaptureRunSummary summary = *controller->summary;
  // Enough time passes that a summary rebuilt by the stop would carry a different end time and
  // fail the comparison.
  advance(milliseconds(30'000));
  stopCaptureRun(*controller);
  EXPECT_EQ(controller->summary, summary);
  EXPECT_EQ(leaseReleases, 1);
}

}  // namespace
}  // namespace orvane::camera
