/*
 * Tests the cycle that meters a frame of a running schedule. armScheduleFeedback prepares the
 * camera before the shot, and scheduleFeedback fetches the picture and meters it afterwards. An
 * ExposureRampController carries the state between the two calls: status, armed frame, source in
 * use, busy flag and measured return time. The fake body can hold a prepare or a fetch at a gate,
 * so a test can move the manual clock, stop the run or swap the camera while a call is pending.
 * The last test needs no camera and checks how the ramp limits a marked region in time.
 */
#include "planning/eclipse_planner/sequence/schedule_auto_exposure_feedback.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/capture_fetch_body.h"
#include "planning/eclipse_planner/sequence/scripted_capture_source.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using camera::testing::CaptureFetchBody;
using orvane::testing::LogCapture;
using orvane::testing::runTask;
using Status = ScheduleAutoExposureStatus;
using Calls = std::vector<std::string>;

const base::DateTime kEight = base::DateTime::utc(2027, 8, 2, 20, 0);

// Encodes a plain grey picture as a real JPEG, so the meter has something to decode; the 64 × 48
// size comes back in the first test's checks. QBuffer writes straight into `bytes`, which is why
// the bytes are copied out after the save.
std::vector<std::uint8_t> greyJpeg(int level) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(level, level, level));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return {bytes.begin(), bytes.end()};
}

// The reference flag makes the frame one that may be metered. The fields for a fixed exposure and
// a bracket step keep their defaults here; the refusal test sets them itself.
common::ExposureSetting frameAt(base::DateTime time) {
  common::ExposureSetting frame;
  frame.time = time;
  frame.iso = 100;
  frame.fNumber = 8;
  frame.shutterSeconds = 1.0 / 125;
  frame.reference = true;
  return frame;
}

// Uses one frame for both the planned and the applied settings, taken at its planned time. A test
// that wants a shot without applied settings resets `applied` afterwards.
ShotRecord shotOf(const common::ExposureSetting& frame) { return ShotRecord{frame, frame.time, frame}; }

// A ramp with the feedback on, a controller over a manager of its own and a
// body that hands its captures back.
struct FeedbackRig {
  // The order of the members matters: the manager is given pointers to the clock and the registry,
  // and the controller refers to the manager. Destruction runs in reverse, so nobody outlives what
  // it points to.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  camera::CameraConnectionManager manager{camera::CameraConnectionServices{&clock, &hardware}};
  camera::CameraShootController controller{manager, &clock};
  ExposureRampController ramp;
  std::shared_ptr<CaptureFetchBody> body;
  LogCapture log;

  FeedbackRig() {
    ramp.setEnabled(true);
    connect();
  }
  // Disconnects in the destructor's body, while the manager, its clock and its registry still
  // exist; the members are destroyed only after this has run.
  ~FeedbackRig() { runTask(manager.disconnectAllCameras()); }

  // A second call stands for a reconnection: `body` then points to the new camera. A test that
  // still needs the former one, to open its gate for example, has to keep its own pointer first.
  void connect(std::string name = "Fetch body") {
    body = std::make_shared<CaptureFetchBody>(std::move(name));
    body->picture = greyJpeg(118);
    // A local copy is captured so that the factory holds a share of the body itself instead of
    // reaching it through the rig.
    auto made = body;
    runTask(manager.connectWithDriver([made] { return made; }, camera::CameraLink::usb));
  }
  // Without an interval the arming is not held back for lack of time. `force` arms even where the
  // interval is too short.
  void arm(const common::ExposureSetting& frame, std::optional<std::int64_t> intervalMs = std::nullopt,
           bool force = false) {
    runTask(armScheduleFeedback(ramp, controller, frame, intervalMs, force));
  }
  void feedback(const common::ExposureSetting& frame) {
    runTask(scheduleFeedback(ramp, controller, shotOf(frame), ScheduleFeedbackPhase::running));
  }
  // One armed and fed-back frame at `time`.
  void meterFrame(base::DateTime time) {
    arm(frameAt(time));
    feedback(frameAt(time));
  }
};

TEST(ScheduleAutoExposureFeedback, AMeteredFrameIsArmedFetchedMeteredAndTimed) {
  FeedbackRig rig;
  std::vector<Status> seen;
  const auto listening = rig.ramp.addListener([&] { seen.push_back(rig.ramp.status()); });
  // The arming takes 300 ms and the fetch 4 s on the camera's clock.
  rig.body->prepareGate.emplace();
  rig.body->fetchGate.emplace();
  const common::ExposureSetting frame = frameAt(kEight);
  // The detached task runs up to the closed gate before control comes back, so the status can be
  // checked without turning the event loop.
  platform::runDetached(armScheduleFeedback(rig.ramp, rig.controller, frame, std::nullopt));
  EXPECT_EQ(rig.ramp.status(), Status::preparingFeedback);
  EXPECT_EQ(rig.ramp.feedbackSource, &rig.controller);
  // The clock moves while the gate is still closed, so the 300 ms fall inside the arming.
  // Advancing after complete() could miss the measurement.
  rig.clock.advance(300ms);
  rig.body->prepareGate->complete();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return rig.ramp.status() == Status::planned; }));
  EXPECT_EQ(rig.ramp.armMs, 300);
  ASSERT_TRUE(rig.ramp.armedFeedback);
  EXPECT_EQ(rig.ramp.armedFeedback->frameTime, kEight);

  bool done = false;
  // The lambda captures nothing and takes parameters instead: the closure is a temporary that dies
  // at the end of this statement, while parameters live in the coroutine's frame. `rig` and `done`
  // are outside it and must last until the task ends, which the wait on `done` sees to.
  platform::runDetached([](FeedbackRig& r, common::ExposureSetting f, bool* out) -> QCoro::Task<> {
    co_await scheduleFeedback(r.ramp, r.controller, shotOf(f), ScheduleFeedbackPhase::running);
    *out = true;
  }(rig, frame, &done));
  EXPECT_EQ(rig.ramp.status(), Status::readingFeedback);
  EXPECT_TRUE(rig.ramp.feedbackBusy);
  // The arming is used up when the reading starts, not when it ends, so a second call during the
  // fetch finds nothing to fetch.
  EXPECT_FALSE(rig.ramp.armedFeedback) << "an arming serves one frame";
  rig.clock.advance(4000ms);
  rig.body->fetchGate->complete();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return done; }));

  EXPECT_EQ(rig.body->calls, (Calls{"prepare", "fetch"}));
  // 300 ms of arming + 4000 ms of fetch = 4300 ms. The time between the two calls does not count
  // as such; the clock stands still there.
  EXPECT_EQ(rig.ramp.measuredPhotoReturnMs(), 4300) << "arming and fetch";
  EXPECT_EQ(rig.ramp.lastPhoto().size(), rig.body->picture->size());
  EXPECT_EQ(rig.ramp.lastPhotoSize(), QSize(64, 48));
  ASSERT_TRUE(rig.ramp.lastMeterResult);
  EXPECT_EQ(rig.ramp.lastMeterResult->width, 64);
  EXPECT_EQ(rig.ramp.meter.foreground.photos, 1) << "the meter counted the picture";
  EXPECT_NE(rig.ramp.status(), Status::readingFeedback);
  EXPECT_NE(rig.ramp.status(), Status::feedbackUnavailable);
  EXPECT_NE(rig.ramp.status(), Status::unreadable);
  EXPECT_FALSE(rig.ramp.feedbackBusy);
  EXPECT_EQ(rig.ramp.feedbackSource, nullptr);
  // The listener heard of the arming first, so the status change was announced and not just
  // stored.
  EXPECT_EQ(seen.front(), Status::preparingFeedback);
  EXPECT_FALSE(rig.log.contains("schedule AE: "));
}

TEST(ScheduleAutoExposureFeedback, AFeedbackFasterThanOneHundredMsCountsAsOneHundred) {
  FeedbackRig rig;
  // The manual clock does not move here, so arming and fetch together measure 0 ms and the floor
  // of 100 ms applies.
  rig.meterFrame(kEight);
  EXPECT_EQ(rig.ramp.measuredPhotoReturnMs(), 100);
  rig.ramp.setMeasuredPhotoReturnMs(2500);
  rig.meterFrame(kEight + base::Duration::seconds(10));
  EXPECT_EQ(rig.ramp.measuredPhotoReturnMs(), 2500) << "the slowest is kept";
}

TEST(ScheduleAutoExposureFeedback, FramesTooCloseForAFetchAreLeftUnmeteredUnlessForced) {
  FeedbackRig rig;
  const common::ExposureSetting frame = frameAt(kEight);
  // Nothing has been measured yet, and 10 s is too short for the allowance used until then. The
  // camera is not even asked to prepare.
  rig.arm(frame, 10000);
  EXPECT_EQ(rig.ramp.status(), Status::feedbackCadenceLimited);
  EXPECT_EQ(rig.ramp.messageCode(), "capture_feedback_exceeds_interval");
  EXPECT_FALSE(rig.ramp.armedFeedback);
  EXPECT_TRUE(rig.body->calls.empty());
  rig.arm(frame, 10000, true);
  EXPECT_EQ(rig.ramp.status(), Status::planned);

  // The room needed is 1.2 times the measured return: 4000 × 1.2 = 4800 ms. 4799 is refused and
  // 4800 is just enough, so the limit itself still fits.
  rig.ramp.setMeasuredPhotoReturnMs(4000);
  rig.arm(frame, 4799);
  EXPECT_EQ(rig.ramp.status(), Status::feedbackCadenceLimited);
  EXPECT_FALSE(rig.ramp.armedFeedback) << "the earlier arming is dropped";
  rig.arm(frame, 4800);
  EXPECT_EQ(rig.ramp.status(), Status::planned);
  EXPECT_TRUE(rig.ramp.armedFeedback);
}

TEST(ScheduleAutoExposureFeedback, ArmingIsRefusedBeforeTheCameraIsAskedWhereNoPictureCanComeBack) {
  // Off, or a frame that keeps the camera's exposure or is part of a bracket: nothing at all.
  {
    FeedbackRig rig;
    common::ExposureSetting fixed = frameAt(kEight);
    // The two frames are refused for separate reasons: one has a fixed exposure, the other a
    // bracket step. Both are tried with the feedback still on, so the switch cannot be what stops
    // them.
    fixed.fixed = true;
    common::ExposureSetting bracketed = frameAt(kEight);
    bracketed.bracketStep = 1.0;
    rig.arm(fixed);
    rig.arm(bracketed);
    rig.ramp.setEnabled(false);
    rig.arm(frameAt(kEight));
    EXPECT_TRUE(rig.body->calls.empty());
    EXPECT_EQ(rig.ramp.status(), Status::disabled);
  }
  // Another kind of source, or a camera that cannot hand captures back.
  {
    FeedbackRig rig;
    // The source passed in is not a shoot controller, so there is no camera to fetch from. The
    // result is a status and a code, not an exception.
    testing::ScriptedCaptureSource other(rig.clock);
    runTask(armScheduleFeedback(rig.ramp, other, frameAt(kEight), std::nullopt));
    EXPECT_EQ(rig.ramp.status(), Status::feedbackUnavailable);
    EXPECT_EQ(rig.ramp.messageCode(), "capture_fetch_unavailable");
    // Off and on again between the cases, so the second refusal is not judged on a ramp left in
    // the state of the first.
    rig.ramp.setEnabled(false);
    rig.ramp.setEnabled(true);
    rig.body->fetchable = false;
    rig.arm(frameAt(kEight));
    EXPECT_EQ(rig.ramp.messageCode(), "capture_fetch_unavailable");
    EXPECT_TRUE(rig.body->calls.empty());
  }
}

TEST(ScheduleAutoExposureFeedback, AnArmingTheCameraRefusesOrFailsLeavesTheFeedbackUnavailable) {
  FeedbackRig rig;
  // The camera answers but says no. The status tells of it while the message code stays empty,
  // unlike the failure below, whose text becomes the code.
  rig.body->agrees = false;
  rig.arm(frameAt(kEight));
  EXPECT_EQ(rig.ramp.status(), Status::feedbackUnavailable);
  EXPECT_EQ(rig.ramp.messageCode(), "") << "a refusal leaves the code";
  EXPECT_EQ(rig.ramp.feedbackSource, nullptr);

  // `agrees` is still false, yet the failure's text is reported: a prepare that fails counts as a
  // failure, not as a refusal. This case is logged too, and both cases release the source.
  rig.body->prepareFailure = "PTP busy";
  rig.arm(frameAt(kEight));
  EXPECT_EQ(rig.ramp.status(), Status::feedbackUnavailable);
  EXPECT_EQ(rig.ramp.messageCode(), "PTP busy");
  EXPECT_TRUE(rig.log.contains("schedule AE: arm failed — PTP busy"));
  EXPECT_FALSE(rig.ramp.armedFeedback);
  EXPECT_EQ(rig.ramp.feedbackSource, nullptr);
}

TEST(ScheduleAutoExposureFeedback, AnArmingThatAnswersAfterTheRunStoppedChangesNothing) {
  // Covers a late success and a late failure. Neither may replace the cancelled status, and the
  // failure is not logged, since nobody waits for that run any more.
  for (const bool fails : {false, true}) {
    FeedbackRig rig;
    if (fails) rig.body->prepareFailure = "PTP busy";
    rig.body->prepareGate.emplace();
    platform::runDetached(armScheduleFeedback(rig.ramp, rig.controller, frameAt(kEight), std::nullopt));
    rig.ramp.cancelRampFeedback();
    rig.body->prepareGate->complete();
    // The source is cleared once the pending arming has come to its end, so this is the sign that
    // it has resumed and finished.
    orvane::testing::runLoopUntil([&] { return rig.ramp.feedbackSource == nullptr; });
    EXPECT_EQ(rig.ramp.status(), Status::cancelled) << fails;
    EXPECT_FALSE(rig.ramp.armedFeedback);
    EXPECT_FALSE(rig.log.contains("schedule AE: "));
  }
}

TEST(ScheduleAutoExposureFeedback, AFrameThatIsNotTheArmedOneOrAReconnectedCameraUsesNothing) {
  FeedbackRig rig;
  rig.arm(frameAt(kEight));
  // The arming is matched by frame time, and 5 s later is another frame. Neither this call nor the
  // one without applied settings uses up the arming, which stays for its own frame.
  rig.feedback(frameAt(kEight + base::Duration::seconds(5)));  // another planned frame
  ShotRecord unapplied = shotOf(frameAt(kEight));
  unapplied.applied.reset();
  runTask(scheduleFeedback(rig.ramp, rig.controller, unapplied, ScheduleFeedbackPhase::running));
  EXPECT_EQ(rig.ramp.status(), Status::planned);
  EXPECT_TRUE(rig.ramp.armedFeedback);

  const std::shared_ptr<CaptureFetchBody> armedBody = rig.body;
  rig.ramp.cancelRampFeedback();  // the run was stopped and a new one starts
  rig.feedback(frameAt(kEight));
  EXPECT_EQ(armedBody->calls, Calls{"prepare"}) << "a plan of an ended run is not used";

  // Armed on the old camera, then reconnected. The arming belongs to the camera that was prepared,
  // so it must not lead to a fetch from the new one.
  rig.arm(frameAt(kEight));
  rig.connect("Reconnected");
  rig.feedback(frameAt(kEight));
  EXPECT_EQ(rig.body->calls, Calls{}) << "the new camera was never asked";
  EXPECT_EQ(rig.ramp.status(), Status::planned);
  EXPECT_FALSE(rig.ramp.lastMeterResult);
  rig.feedback(frameAt(kEight));
  EXPECT_EQ(rig.body->calls, Calls{}) << "nor by a second look at the old arming";
}

TEST(ScheduleAutoExposureFeedback, NoPictureOrAFailedFetchLeavesTheFeedbackUnavailable) {
  FeedbackRig rig;
  // The fetch itself succeeds but brings no picture. That counts as an unreadable photo and as one
  // more reading without signal in the loop.
  rig.body->picture.reset();
  rig.meterFrame(kEight);
  EXPECT_EQ(rig.ramp.status(), Status::feedbackUnavailable);
  EXPECT_EQ(rig.ramp.messageCode(), "capture_feedback_missing_or_ambiguous");
  EXPECT_EQ(rig.ramp.meter.unreadablePhotos, 1);
  EXPECT_EQ(rig.ramp.meter.loop.noSignalCount, 1);

  // The picture is still missing as well, but the error of the fetch decides the message. The busy
  // flag and the source are released on this path too, or the next frame could not be metered.
  rig.body->fetchFailure = "transfer aborted";
  rig.meterFrame(kEight + base::Duration::seconds(10));
  EXPECT_EQ(rig.ramp.status(), Status::feedbackUnavailable);
  EXPECT_EQ(rig.ramp.messageCode(), "transfer aborted");
  EXPECT_TRUE(rig.log.contains("schedule AE: meter failed — transfer aborted"));
  EXPECT_FALSE(rig.ramp.feedbackBusy);
  EXPECT_EQ(rig.ramp.feedbackSource, nullptr);
  EXPECT_FALSE(rig.ramp.measuredPhotoReturnMs()) << "only a metered picture is timed";
}

TEST(ScheduleAutoExposureFeedback, SixPicturesWithNothingToMeterHoldFiveTimesThenBlock) {
  FeedbackRig rig;
  // Bytes do arrive, only no JPEG, so the status is `unreadable` and not `feedbackUnavailable`.
  // The exposure is held for readings one to five, and the sixth in a row blocks with the reason
  // noSignal.
  rig.body->picture = std::vector<std::uint8_t>{'n', 'o', ' ', 'j', 'p', 'e', 'g'};
  std::vector<std::string> codes;
  for (int i = 0; i < 6; ++i) {
    rig.meterFrame(kEight + base::Duration::seconds(10 * i));
    EXPECT_EQ(rig.ramp.status(), Status::unreadable);
    codes.push_back(rig.ramp.messageCode());
  }
  const std::string hold = "hold (nothing in the frame to meter)";
  EXPECT_EQ(codes, (std::vector<std::string>{hold, hold, hold, hold, hold, "blocked: noSignal"}));
  EXPECT_EQ(rig.ramp.meter.unreadablePhotos, 6);
}

TEST(ScheduleAutoExposureFeedback, AResultThatArrivesAfterAStopOrAReconnectionIsDropped) {
  for (const bool reconnect : {false, true}) {
    FeedbackRig rig;
    rig.arm(frameAt(kEight));
    rig.body->fetchGate.emplace();
    // connect() replaces rig.body, and the pending fetch waits at the gate of the former body, so
    // that gate must be reached through this pointer.
    const std::shared_ptr<CaptureFetchBody> armedBody = rig.body;
    bool done = false;
    platform::runDetached([](FeedbackRig& r, bool* out) -> QCoro::Task<> {
      co_await scheduleFeedback(r.ramp, r.controller, shotOf(frameAt(kEight)), ScheduleFeedbackPhase::running);
      *out = true;
    }(rig, &done));
    if (reconnect) {
      rig.connect("Reconnected");
    } else {
      rig.ramp.setEnabled(false);
    }
    armedBody->fetchGate->complete();
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return done; }));
    // On a reconnection the status stays at readingFeedback, as the dropped result writes none.
    // The busy flag and the source are cleared all the same, and the dropped picture does not
    // count as unreadable.
    EXPECT_EQ(rig.ramp.status(), reconnect ? Status::readingFeedback : Status::disabled) << "status untouched";
    EXPECT_FALSE(rig.ramp.lastMeterResult);
    EXPECT_TRUE(rig.ramp.lastPhoto().empty());
    EXPECT_EQ(rig.ramp.meter.unreadablePhotos, 0);
    EXPECT_FALSE(rig.ramp.feedbackBusy);
    EXPECT_EQ(rig.ramp.feedbackSource, nullptr);
  }
}

// Asking for the targets also records when a region is first used, so the order of the calls
// matters. With 20:00 first, the window runs from 19:45 to 20:15; had 19:46 come first, it would
// end at 20:01 and 20:14 would find nothing.
TEST(ScheduleAutoExposureFeedback, AMarkedRegionIsMeteredForFifteenMinutesAroundItsFirstUse) {
  ExposureRampController ramp;
  ramp.setSubjectRegion(ProtectedSubject::user, SubjectRect{0.4, 0.4, 0.6, 0.6});
  // The ramp takes times as seconds since the epoch in a double, hence the division of the
  // microseconds by 1e6.
  const auto at = [](int hour, int minute) {
    return static_cast<double>(base::DateTime::utc(2027, 8, 2, hour, minute).microsecondsSinceEpoch()) / 1e6;
  };
  EXPECT_EQ(ramp.meterTargetsFor(at(20, 0)).size(), 1u);
  EXPECT_EQ(ramp.regionTimes().at(ProtectedSubject::user), at(20, 0));
  EXPECT_EQ(ramp.meterTargetsFor(at(20, 14)).size(), 1u);
  EXPECT_TRUE(ramp.meterTargetsFor(at(20, 16)).empty());
  EXPECT_EQ(ramp.meterTargetsFor(at(19, 46)).size(), 1u);
  EXPECT_TRUE(ramp.meterTargetsFor(at(19, 44)).empty()) << "either side";
  EXPECT_EQ(ramp.regionTimes().at(ProtectedSubject::user), at(20, 0)) << "the first use is kept";
}

}  // namespace
}  // namespace orvane::planning
