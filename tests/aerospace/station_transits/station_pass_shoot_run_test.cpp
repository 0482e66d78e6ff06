// The pass shoot run on a manual clock: every phase change, the countdown
// cues and wakes, the stop, and the app-wide reconcile that decides whether a
// run exists.
#include "aerospace/station_transits/station_pass_shoot_run.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <memory>
#include <string>
#include <vector>

#include "common/backend/ports.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/beep_player.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/recording_capture_source.h"
#include "support/scoped_port_fill.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;
using P = ShootRunPhase;
using namespace std::chrono_literals;

const DateTime kPassStart = DateTime::utc(2026, 7, 1, 21, 30, 0);

// The clip names of the beeps played, in order ("single_900hz", "long_1200hz").
class BeepLog final : public platform::services::AudioPlayer {
 public:
  std::vector<std::string> clips;
  void stop() override {}
  // The first nine characters of the file's base name are cut off, which leaves the part that
  // tells the clips apart.
  void play(const QString& path, double) override { clips.push_back(QFileInfo(path).baseName().mid(9).toStdString()); }
};

// `count` frames of `lengthMs`, `gapMs` apart, the first `firstMs` after the pass start.
StationPassShotPlan frames(int count, int firstMs, int lengthMs, int gapMs = 800) {
  StationPassShotPlan plan{.frames = {}, .frameLength = Duration::milliseconds(lengthMs)};
  for (int i = 0; i < count; ++i) {
    // Consecutive starts are one frame length plus one gap apart. `frames(3, 0, 2000)` gives
    // starts at 0, 2800 and 5600 ms and ends at 2000, 4800 and 7600 ms. A negative `firstMs` puts
    // the first frame before the pass start.
    const DateTime start = kPassStart.add(Duration::milliseconds(firstMs + i * (lengthMs + gapMs)));
    plan.frames.push_back({start, start.add(Duration::milliseconds(lengthMs))});
  }
  return plan;
}

// The run's time is `startedAt` plus what the manual clock has counted, so nothing happens until a
// test calls `advance`. Camera calls, beeps, haptics and phase changes are recorded, and each test
// compares these records with the expected timeline.
class StationPassShootRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::services::setBeepSynthesizer([](int, std::optional<double>, int) { return QByteArray("RIFF"); });
    // Clips cached earlier would bypass the synthesizer just set, so the cache is cleared here,
    // and again at the end so that these clips do not reach other tests.
    platform::services::clearBeepClipCache();
    platform::services::setAudioPlayer(beeps);
    platform::services::setHapticFeedback([this](platform::services::HapticKind kind) { haptics.push_back(kind); });
    // Both values are read at each call, so a test can place the run in time by setting
    // `startedAt` alone.
    setPassShootClock([this] { return startedAt.add(Duration::microseconds(clock.now().count())); });
    armedPassNotifier().setValue(key);
  }
  void TearDown() override {
    // The run is stopped while the camera, clock and sound hooks are still in place, and the drain
    // lets a release it started finish. Only then are the hooks removed, which must happen because
    // several of them capture the fixture.
    stopCurrentShootRun();
    platform::drainMicrotasks();
    armedPassNotifier().setValue(std::nullopt);
    passShootRunSlots() = {};
    setPassShootClock({});
    platform::services::setHapticFeedback({});
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::clearBeepClipCache();
  }

  // A run on the test camera whose clock stands `beforeMs` before the pass start.
  std::shared_ptr<StationPassShootRun> newRun(StationPassShotPlan plan, int beforeMs) {
    // The distance to the pass start is exact while the manual clock is still at zero. Time
    // advanced earlier in the same test is added on top.
    startedAt = kPassStart.add(Duration::milliseconds(-beforeMs));
    auto run = std::make_shared<StationPassShootRun>();
    initShootRun(*run, camera, std::move(plan));
    listen(*run);
    return run;
  }

  // A notification that leaves the phase unchanged adds nothing, so `phases` holds transitions and
  // not notifications. The list is shared by the runs of one test, and listening to another run
  // replaces the handle kept here.
  void listen(StationPassShootRun& run) {
    listener = run.addListener([r = &run, seen = phases] {
      if (seen->empty() || seen->back() != r->phase) seen->push_back(r->phase);
    });
  }

  // Camera calls complete through the microtask queue, so the drain after the clock has moved lets
  // the run reach the phase that follows a press or release.
  void advance(std::chrono::milliseconds span) {
    clock.advance(span);
    platform::drainMicrotasks();
  }

  platform::ui::ManualAnimationClock clock;
  DateTime startedAt = kPassStart;
  std::shared_ptr<testing::RecordingCaptureSource> camera = std::make_shared<testing::RecordingCaptureSource>();
  std::shared_ptr<BeepLog> beeps = std::make_shared<BeepLog>();
  std::vector<platform::services::HapticKind> haptics;
  PassShootKey key{.start = kPassStart, .objectName = "ISS"};
  std::shared_ptr<std::vector<P>> phases = std::make_shared<std::vector<P>>();
  platform::ListenerHandle listener;
  // Level 30 counts as staff, which the reconcile requires before it makes a run. The fill lasts
  // as long as the fixture.
  testing::ScopedPortFill<common::BackendUserDataPort> staff{common::backendUserDataPort, [](auto& port) {
    port.signedInUser = [] { return std::optional(common::SignedInUser{"u1", "t", 30}); };
  }};
};

// -1 marks that no second has been sounded yet, since 0 is a real countdown second.
TEST_F(StationPassShootRunTest, ANewRunIsIdleWithItsWakeLeads) {
  auto run = newRun(frames(2, 0, 1000), 60'000);
  EXPECT_EQ(run->phase, P::idle);
  EXPECT_EQ(run->frameIndex, 0);
  EXPECT_EQ(run->lastBeepSecond, -1);
  EXPECT_EQ(run->wakeLeads, (std::vector<std::chrono::seconds>{30s, 5s}));
  EXPECT_FALSE(run->disposed || run->stopped || run->releasing);
  EXPECT_TRUE(run->pendingTimers.empty());
  EXPECT_EQ(secondsToFirstFrame(*run), 60.0);
}

// The clock starts 1 s early, and the frames run from 0 to 2 s, 2.8 to 4.8 s and 5.6 to 7.6 s.
// `frameIndex` already moves to the next frame when the previous one is released.
TEST_F(StationPassShootRunTest, EachFrameIsPressedAtItsStartAndReleasedAtItsEnd) {
  auto run = newRun(frames(3, 0, 2000), 1000);
  startShootRun(run);
  EXPECT_EQ(run->phase, P::waiting);
  advance(1000ms);
  EXPECT_EQ(run->phase, P::capturing);
  EXPECT_EQ(run->frameIndex, 0);
  advance(2000ms);
  EXPECT_EQ(run->phase, P::betweenFrames);
  EXPECT_EQ(run->frameIndex, 1);
  advance(800ms);
  EXPECT_EQ(run->phase, P::capturing);
  // From 2.8 s this leads to 8.8 s, past the end of the third frame, so one step covers the rest
  // of the run. The recorded phases show that none was skipped.
  advance(6000ms);
  EXPECT_EQ(run->phase, P::done);
  EXPECT_EQ(*phases, (std::vector<P>{P::waiting, P::capturing, P::betweenFrames, P::capturing, P::betweenFrames,
                                     P::capturing, P::done}));
  // Both wakes had passed when the run began, so they came at once.
  EXPECT_EQ(camera->calls, (std::vector<std::string>{"wake", "wake", "press", "release", "press", "release", "press",
                                                     "release"}));
  EXPECT_FALSE(run->frameStartTimer || run->frameEndTimer || run->countdownTicker);
}

// Three starts are refused in different ways: a missing camera gives its own phase, while an empty
// plan and a run stopped beforehand stay idle. None of them sends even a wake.
TEST_F(StationPassShootRunTest, TheStartChecksTheCameraAndThePlan) {
  camera->isConnected = false;
  auto gone = newRun(frames(1, 0, 1000), 5000);
  startShootRun(gone);
  EXPECT_EQ(gone->phase, P::cameraGone);
  EXPECT_FALSE(gone->countdownTicker.has_value());

  camera->isConnected = true;
  auto empty = newRun({}, 5000);
  startShootRun(empty);
  EXPECT_EQ(empty->phase, P::idle);

  auto stopped = newRun(frames(1, 0, 1000), 5000);
  stopShootRun(*stopped);
  startShootRun(stopped);
  EXPECT_EQ(stopped->phase, P::idle);
  EXPECT_TRUE(camera->calls.empty());
}

TEST_F(StationPassShootRunTest, AFrameStartEndsInCameraGoneFailedOrCapturing) {
  auto lost = newRun(frames(2, 0, 1000), 1000);
  startShootRun(lost);
  // The camera goes only after a successful start, so the loss is first noticed when the frame is
  // due.
  camera->isConnected = false;
  advance(1000ms);
  EXPECT_EQ(lost->phase, P::cameraGone);
  // This passes the second frame's start at 1.8 s, which would reveal a frame timer that was still
  // running.
  advance(5000ms);
  EXPECT_EQ(lost->phase, P::cameraGone) << "no further frames";
  EXPECT_FALSE(lost->frameStartTimer || lost->frameEndTimer || lost->countdownTicker);

  camera->isConnected = true;
  camera->pressFails = true;
  camera->calls.clear();
  auto failed = newRun(frames(2, 0, 1000), 1000);
  startShootRun(failed);
  advance(1000ms);
  EXPECT_EQ(failed->phase, P::failed);
  advance(5000ms);
  // Both wake leads had passed when the run began, hence two wakes. The failed press is neither
  // repeated nor followed by a release, and the second frame is never tried.
  EXPECT_EQ(camera->calls, (std::vector<std::string>{"wake", "wake", "press"}));
}

TEST_F(StationPassShootRunTest, AStopDuringThePressReleasesAsSoonAsThePressCompletes) {
  // Filling `pendingPress` makes the press wait until the test completes it, which opens the
  // moment between the call and its answer.
  camera->pendingPress.emplace();
  auto run = newRun(frames(2, 0, 1000), 1000);
  startShootRun(run);
  advance(1000ms);
  ASSERT_EQ(run->phase, P::waiting);  // the press has not come back yet
  stopShootRun(*run);
  // The stop came while the shutter's state was still unknown. Once the press completes, the run
  // must release it at once, or the shutter would stay open after the stop.
  camera->pendingPress->complete();
  platform::drainMicrotasks();
  EXPECT_EQ(run->phase, P::done);
  EXPECT_EQ(camera->calls.back(), "release");
}

TEST_F(StationPassShootRunTest, FramesWhoseStartOrEndHasPassedAreTakenAtOnce) {
  // The run begins 1.5 s into the first of two 1 s frames.
  auto run = newRun(frames(2, 0, 1000, 0), -1500);
  // At 1.5 s the first frame, 0 to 1 s, is already over, and the second, 1 to 2 s, is half gone.
  // The first is still pressed and released in turn, and the second is pressed late but keeps its
  // planned end, so 500 ms remain.
  startShootRun(run);
  platform::drainMicrotasks();
  EXPECT_EQ(run->frameIndex, 1);
  EXPECT_EQ(run->phase, P::capturing);
  EXPECT_EQ(*phases, (std::vector<P>{P::waiting, P::capturing, P::betweenFrames, P::capturing}));
  advance(500ms);
  EXPECT_EQ(run->phase, P::done);
}

TEST_F(StationPassShootRunTest, TheCountdownSoundsEachSecondOnceAndTheWakesComeOnTime) {
  auto run = newRun(frames(1, 0, 1000), 12'000);
  startShootRun(run);
  // 30 s had passed: that wake came at once; the 5 s wake waits for its timer.
  EXPECT_EQ(camera->calls, (std::vector<std::string>{"wake"}));
  EXPECT_EQ(run->pendingTimers.size(), 1u);
  EXPECT_EQ(run->lastBeepSecond, 12);
  // After 6.9 s the pass is still 5.1 s away, just outside the 5 s lead. The next 100 ms reach the
  // lead exactly and fire the second wake.
  advance(6900ms);
  EXPECT_EQ(camera->calls, (std::vector<std::string>{"wake"}));
  advance(100ms);
  EXPECT_EQ(camera->calls, (std::vector<std::string>{"wake", "wake"}));
  advance(5000ms);
  std::vector<std::string> expected{"single_900hz", "single_900hz"};
  // Seconds 12 and 11 use the single clip, and 10 down to 0 the long one: 2 + 11 = 13 sounds. Each
  // comes with one haptic, light for the single clip and success for the long one, which gives the
  // 13 haptics below.
  for (int s = 10; s >= 0; --s) expected.push_back("long_1200hz");
  EXPECT_EQ(beeps->clips, expected);
  ASSERT_EQ(haptics.size(), 13u);
  EXPECT_EQ(haptics[1], platform::services::HapticKind::light);
  EXPECT_EQ(haptics[2], platform::services::HapticKind::success);
  EXPECT_EQ(run->phase, P::capturing);
  EXPECT_FALSE(run->countdownTicker.has_value());
}

// From 45 s, 14 s of waiting leaves 31 and silence. One more second reaches 30, which is the first
// to sound, so the limit itself is included.
TEST_F(StationPassShootRunTest, TheCountdownIsSilentBeyondThirtySeconds) {
  auto run = newRun(frames(1, 0, 1000), 45'000);
  startShootRun(run);
  advance(14'000ms);  // 31 s before
  EXPECT_TRUE(beeps->clips.empty());
  advance(1000ms);
  EXPECT_EQ(beeps->clips, (std::vector<std::string>{"single_900hz"}));
  EXPECT_EQ(run->lastBeepSecond, 30);
}

TEST_F(StationPassShootRunTest, ReconcileMakesARunOnlyWhenEveryConditionHolds) {
  startedAt = kPassStart.add(Duration::seconds(-60));
  const StationPassShotPlan plan = frames(2, 0, 1000);
  struct Case {
    const char* what;
    bool staffUser, armed, connected;
    std::optional<StationPassShotPlan> plan;
    bool runs;
  };
  // The first row meets every condition, and each later row breaks exactly one, so a run that
  // appears there points to the check that failed.
  for (const Case& c : {
           Case{"all hold", true, true, true, plan, true},
           Case{"not staff", false, true, true, plan, false},
           Case{"another pass armed", true, false, true, plan, false},
           Case{"camera not connected", true, true, false, plan, false},
           Case{"no plan", true, true, true, std::nullopt, false},
           Case{"a plan without frames", true, true, true, StationPassShotPlan{}, false},
       }) {
    testing::ScopedPortFill<common::BackendUserDataPort> user{common::backendUserDataPort, [&](auto& port) {
      port.signedInUser = [s = c.staffUser] { return std::optional(common::SignedInUser{"u1", "t", s ? 30 : 10}); };
    }};
    // The other pass has the same start and differs only in its name, so the comparison of keys
    // has to include the name.
    armedPassNotifier().setValue(c.armed ? std::optional(key) : std::optional(PassShootKey{kPassStart, "CSS"}));
    camera->isConnected = c.connected;
    reconcileShootRun(key, camera, c.plan);
    EXPECT_EQ(shootRunActive(), c.runs) << c.what;
    EXPECT_EQ(currentShootRunKey().has_value(), c.runs) << c.what;
    if (c.runs) EXPECT_EQ(currentShootRun()->phase, P::waiting) << c.what;
    // The slots are expected to be filled even in the rows where no run is made, because other
    // code may ask them at any time.
    ASSERT_TRUE(passShootRunSlots().stop && passShootRunSlots().active && passShootRunSlots().graceSeconds);
    // An existing run is kept by the next reconcile while the conditions hold, so each row has to
    // begin without one.
    stopCurrentShootRun();
  }
}

TEST_F(StationPassShootRunTest, AnExistingRunIsKeptUntilAConditionFails) {
  startedAt = kPassStart.add(Duration::seconds(-60));
  reconcileShootRun(key, camera, frames(2, 0, 1000));
  const auto first = currentShootRun();
  ASSERT_TRUE(first);
  // The second plan has five longer frames, yet the same run comes back with its two. A new plan
  // takes effect only after the current run has been stopped.
  reconcileShootRun(key, camera, frames(5, 0, 3000));
  EXPECT_EQ(currentShootRun(), first);
  EXPECT_EQ(first->plan.frames.size(), 2u) << "the run keeps its own plan";
  EXPECT_TRUE(passShootRunSlots().active());

  reconcileShootRun(key, camera, std::nullopt);
  EXPECT_FALSE(shootRunActive());
  EXPECT_TRUE(first->disposed);
  EXPECT_FALSE(passShootRunSlots().active());
}

TEST_F(StationPassShootRunTest, StoppingTheCurrentRunLeavesAWaitingRunWaiting) {
  startedAt = kPassStart.add(Duration::seconds(-60));
  reconcileShootRun(key, camera, frames(2, 0, 1000));
  const auto run = currentShootRun();
  listen(*run);
  // Stopping through the slot has the same effect as a direct call. No shutter is open, so there
  // is nothing to release and the phase stays as it was.
  passShootRunSlots().stop();
  platform::drainMicrotasks();
  EXPECT_EQ(run->phase, P::waiting);
  EXPECT_TRUE(run->stopped && run->disposed);
  EXPECT_FALSE(run->frameStartTimer || run->countdownTicker);
  EXPECT_TRUE(run->pendingTimers.empty());
  EXPECT_EQ(currentShootRun(), nullptr);
  EXPECT_EQ(currentShootRunKey(), std::nullopt);
  // The stop came 60 s before the pass, ahead of both the 30 s and 5 s wakes. Advancing 120 s
  // passes all planned times, so a timer left alive would show up as a camera call.
  advance(120s);
  EXPECT_TRUE(camera->calls.empty()) << "no wake, press or release after the stop";
}

TEST_F(StationPassShootRunTest, StoppingACapturingRunReleasesTheShutterOnce) {
  startedAt = kPassStart.add(Duration::seconds(-1));
  reconcileShootRun(key, camera, frames(2, 0, 5000));
  const auto run = currentShootRun();
  listen(*run);
  advance(2000ms);
  ASSERT_EQ(run->phase, P::capturing);
  // Holding the release open lets the test look at the run between the call and its completion,
  // when `releasing` is set and the run is already disposed.
  camera->pendingRelease.emplace();
  stopCurrentShootRun();
  platform::drainMicrotasks();
  EXPECT_EQ(std::count(camera->calls.begin(), camera->calls.end(), "release"), 1);
  EXPECT_TRUE(run->releasing);
  camera->pendingRelease->complete();
  platform::drainMicrotasks();
  EXPECT_EQ(run->phase, P::capturing) << "disposed before the release completed";
  EXPECT_FALSE(run->releasing);
  // On a disposed run the phase is still written, but the listeners are not told, so the recorded
  // list does not grow.
  setShootRunPhase(*run, P::done);
  EXPECT_EQ(phases->back(), P::capturing) << "stored, not announced";
}

TEST_F(StationPassShootRunTest, TheGraceRunsFromTheArmedStartToTheLastFrameEnd) {
  EXPECT_EQ(shootRunGraceSeconds(), 0);
  startedAt = kPassStart.add(Duration::seconds(-60));
  // The frame ends 60 s after the armed start, and 60 + 1 − 5 gives the 56 s expected.
  reconcileShootRun(key, camera, frames(1, 0, 60'000));
  EXPECT_DOUBLE_EQ(shootRunGraceSeconds(), 56);
  stopCurrentShootRun();
  // The frame runs from 10 s before the start to 3 s after it. The former run had to be stopped
  // first, since a reconcile would otherwise have kept its plan and its grace.
  reconcileShootRun(key, camera, frames(1, -10'000, 13'000));
  EXPECT_DOUBLE_EQ(shootRunGraceSeconds(), 0) << "3 s + 1 − 5 is below 0";
}

}  // namespace
}  // namespace orvane::aerospace
