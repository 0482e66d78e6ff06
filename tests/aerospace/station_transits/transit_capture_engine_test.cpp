/*
 * Drives the transit capture engine through its phases on a hand-moved clock, so that wakes, start
 * and stop fire at exact offsets from one fixed transit. The fixture ties the engine's "now" to
 * that clock, records what reaches a fake camera source and the sound and haptic cues, and
 * collects phases through a listener. A test places the clock, builds an engine, starts it and
 * then advances time; the clock has to be placed before the start, which works from the time left.
 * The last test covers the armed engine, which lives in global state and is replaced or dropped by
 * syncing.
 */
#include "aerospace/station_transits/transit_capture_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "aerospace/station_transits/armed_transit_alerts.h"
#include "aerospace/station_transits/capture_source_recorder.h"
#include "aerospace/station_transits/cue_recorder.h"
#include "camera/astro_capture/capture_sidecars.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;
using P = TransitCapturePhase;
using Calls = std::vector<std::string>;
using namespace std::chrono_literals;

// With the default 6 s capture the window is centred on this instant: it opens at 21:29:57 and
// closes at 21:30:03. Clock offsets in the tests count from the transit, so the capture start is 3
// s nearer than the offset says.
const DateTime kTransit = DateTime::utc(2026, 7, 1, 21, 30, 0);
const TransitCaptureTarget kTarget{kTransit, "ISS (TLE)", "sun"};

// The defaults give a first wake 30 s before the capture start and a capture of 6 s. The 800 and
// the true come back as focalMm and trackingMount in the sidecar test.
TransitCaptureSettings settingsOf(AirplaneCaptureMode mode, int captureSeconds = 6, int warmupSeconds = 30) {
  return {mode, 800, 42, true, Duration::seconds(warmupSeconds), Duration::seconds(captureSeconds)};
}

class TransitCaptureEngineTest : public ::testing::Test {
 protected:
  // The armed engine, armed target, alert hooks and transit clock outlive a test, so they are
  // cleared here. The clock function also captures this fixture and must be gone before the
  // fixture is destroyed.
  void TearDown() override {
    disposeArmedCaptureEngine();
    armedTransitTarget().setValue(std::nullopt);
    transitAlertEngineHooks() = {};
    setTransitCaptureClock(nullptr);
  }

  // "Now" starts `beforeTransit` before the transit and moves with the test clock.
  void startClockAt(std::chrono::milliseconds beforeTransit) {
    // A negative offset places now after the transit: -1 s gives 21:30:01. The manual clock's
    // reading is added and not reset, so time already advanced comes on top of the new offset.
    const DateTime start = kTransit.subtract(Duration::milliseconds(beforeTransit.count()));
    setTransitCaptureClock([this, start] { return start.add(Duration::microseconds(clock.now().count())); });
  }

  std::shared_ptr<TransitCaptureEngine> newEngine(const TransitCaptureSettings& settings,
                                                  std::shared_ptr<testing::CaptureSourceRecorder> s) {
    auto engine = std::make_shared<TransitCaptureEngine>(kTarget, std::move(s), settings);
    // The callback takes a raw pointer because a shared one, held by the engine's own listener,
    // would keep the engine alive through itself. A second call replaces the handle, but `phases`
    // keeps its earlier entries.
    listener = engine->addListener([e = engine.get(), this] { phases.push_back(e->phase); });
    return engine;
  }

  // Timers fire during the clock step, but what follows an awaited camera call continues as a
  // microtask. Without the drain a check could run before the phase change.
  void advance(std::chrono::milliseconds span) {
    clock.advance(span);
    platform::drainMicrotasks();
  }

  platform::ui::ManualAnimationClock clock;
  testing::CueRecorder cues;
  std::shared_ptr<testing::CaptureSourceRecorder> source = std::make_shared<testing::CaptureSourceRecorder>();
  std::vector<P> phases;
  // Declared after `phases` and so destroyed before it, as its callback writes into that vector.
  std::optional<platform::ListenerHandle> listener;
};

TEST_F(TransitCaptureEngineTest, IdleUntilStartedThenWakesCapturesAndEndsDone) {
  startClockAt(60s);
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::burst), source);
  EXPECT_EQ(engine->phase, P::idle);
  advance(5s);
  EXPECT_TRUE(source->calls.empty()) << "nothing runs before the start";
  startTransitCaptureEngine(engine);  // 55 s to the transit, 52 s to the capture start
  EXPECT_EQ(engine->phase, P::waiting);
  EXPECT_EQ(engine->captureStart(), kTransit.subtract(Duration::seconds(3)));
  advance(22s);  // 30 s before the capture start: the warm-up wake and test shot
  EXPECT_EQ(source->calls, (Calls{"wake", "testShot"}));
  advance(25s);  // 5 s before it: the second wake
  EXPECT_EQ(source->calls, (Calls{"wake", "testShot", "wake"}));
  // Splitting the wait into 4999 ms and 1 ms pins the boundary: an early start fails the first
  // check and a late one the second. The stop is pinned the same way below.
  advance(4999ms);
  EXPECT_EQ(engine->phase, P::waiting);
  advance(1ms);
  EXPECT_EQ(engine->phase, P::capturing);
  EXPECT_EQ(source->calls.back(), "startBurst");
  advance(5999ms);
  EXPECT_EQ(engine->phase, P::capturing);
  advance(1ms);
  EXPECT_EQ(engine->phase, P::done);
  EXPECT_EQ(source->calls.back(), "stopBurst");
  // The listener hears changes, so the initial idle is absent; a repeated notification within a
  // phase would add an entry and fail here.
  EXPECT_EQ(phases, (std::vector<P>{P::waiting, P::capturing, P::done}));
  EXPECT_FALSE(engine->tickTimer || engine->startTimer || engine->stopTimer);
  EXPECT_TRUE(engine->wakeTimers.empty());
  const Calls sounds = cues.sounds;
  // The clip follows the capture time left: a start on time has 6 s to run, hence 6000 ms.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "apt_beep_sustained_1200hz_6000ms.wav@0.35"), sounds.end());
  EXPECT_EQ(sounds.back(), "stop") << "the tone is stopped at the end";
}

TEST_F(TransitCaptureEngineTest, WarmupBeepsThenTheFinalCountdownOncePerSecond) {
  // The 0.3 s fraction keeps whole engine seconds off the thresholds. Second 16 leaves 31.3 s,
  // which is above 30.5 and not on the five-second beat, so it is silent; second 17 leaves 30.3 s
  // and begins the beeps at one-second steps.
  startClockAt(std::chrono::milliseconds(3000 + 47300));  // 47.3 s to the capture start
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::off), nullptr);
  startTransitCaptureEngine(engine);
  // Ends 0.3 s short of the capture start, after countdown second 0 but before the capture itself.
  advance(47s);
  const Calls played = cues.played();
  const auto count = [&](const std::string& clip) { return std::count(played.begin(), played.end(), clip); };
  // Engine seconds 0, 5, 10, 15 while more than 30.5 s remain, then every
  // second from 17 (30.3 s left) to 36 (11.3 s left).
  EXPECT_EQ(count("apt_beep_single_500hz.wav@0.45"), 4 + 20);
  // 10.3 .. 0.3 s before the capture start: 10 .. 0, each once, with a firm haptic.
  EXPECT_EQ(count("apt_beep_single_900hz.wav@1"), 11);
  EXPECT_EQ(std::count(cues.haptics.begin(), cues.haptics.end(), "medium"), 11);
  EXPECT_EQ(engine->lastCountdownSecond, 0);
}

TEST_F(TransitCaptureEngineTest, StartedThreeSecondsBeforeWakesTwiceAtOnceAndCapturesByTimer) {
  // This is 3 s before the capture start. Both wake times, 30 s and 5 s before it, have passed, so
  // both wakes run inside the start call in their usual order.
  startClockAt(6s);
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::movie), source);
  startTransitCaptureEngine(engine);
  EXPECT_EQ(source->calls, (Calls{"wake", "testShot", "wake"}));
  advance(2999ms);
  EXPECT_EQ(engine->phase, P::waiting);
  advance(1ms);
  EXPECT_EQ(engine->phase, P::capturing);
  EXPECT_EQ(source->calls.back(), "startRecording");
  advance(6s);
  EXPECT_EQ(engine->phase, P::done);
  EXPECT_EQ(source->calls.back(), "stopRecording");
}

TEST_F(TransitCaptureEngineTest, NativeCameraGetsTheMetadataSidecarAndSharpCapNone) {
  startClockAt(10s);
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::movie), source);
  startTransitCaptureEngine(engine);
  advance(7s);
  // The key joins the name as given and the transit's milliseconds, while the folder name drops
  // "(TLE)" and names the body instead.
  const auto pending = camera::pendingCaptureSidecar(*source);
  ASSERT_TRUE(pending);
  const camera::CaptureSidecar& sidecar = *pending;
  EXPECT_EQ(sidecar.folderName, "ISS (Sun)");
  EXPECT_EQ(sidecar.sidecarKey, "satellite:ISS (TLE)|" + std::to_string(kTransit.millisecondsSinceEpoch()));
  EXPECT_FALSE(sidecar.trackText);
  EXPECT_EQ(sidecar.metadata["predictedTransitUtc"], "2026-07-01T21:30:00.000Z");
  EXPECT_EQ(sidecar.metadata["focalMm"], 800.0);
  EXPECT_EQ(sidecar.metadata["trackingMount"], true);

  // The false makes a recorder that is given no sidecar. After the 7 s advance the clock stands at
  // the capture start, so this engine captures without a further advance.
  auto sharpCap = std::make_shared<testing::CaptureSourceRecorder>(false);
  auto second = newEngine(settingsOf(AirplaneCaptureMode::burst), sharpCap);
  startTransitCaptureEngine(second);
  EXPECT_EQ(second->phase, P::capturing);
  EXPECT_FALSE(camera::pendingCaptureSidecar(*sharpCap));
  EXPECT_TRUE(camera::takePendingCaptureSidecar(*source));
  EXPECT_FALSE(camera::pendingCaptureSidecar(*source)) << "the recording takes it";
}

TEST_F(TransitCaptureEngineTest, SourceGoneAtTheStartEndsCameraGoneWithoutCallingIt) {
  startClockAt(20s);
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::burst), source);
  startTransitCaptureEngine(engine);
  // With 17 s to the capture start, the first wake runs at once and the second after 12 s. At 16 s
  // just the start is still to come, so the cleared call list shows what the start alone does.
  advance(16s);  // past both wakes
  source->isConnected = false;
  source->calls.clear();
  advance(1s);
  EXPECT_EQ(engine->phase, P::cameraGone);
  EXPECT_TRUE(source->calls.empty());
  EXPECT_FALSE(engine->tickTimer || engine->startTimer || engine->stopTimer);

  // Movie mode needs a source, so a null one ends like a lost connection; mode off accepts null.
  auto noSource = newEngine(settingsOf(AirplaneCaptureMode::movie), nullptr);
  startTransitCaptureEngine(noSource);
  EXPECT_EQ(noSource->phase, P::cameraGone);
}

TEST_F(TransitCaptureEngineTest, AFailedStartEndsFailedAndStopsNothing) {
  // 3 s before the transit is exactly the capture start, so the start is attempted within the call
  // below and its failure shows without an advance.
  startClockAt(3s);
  source->startFails = true;
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::burst), source);
  startTransitCaptureEngine(engine);
  EXPECT_EQ(engine->phase, P::failed);
  EXPECT_FALSE(engine->captureRunning);
  advance(10s);
  EXPECT_EQ(std::count(source->calls.begin(), source->calls.end(), "stopBurst"), 0);
}

TEST_F(TransitCaptureEngineTest, CancelledWhileTheStartIsAwaitedStopsTheOutputAndEndsDone) {
  startClockAt(3s);
  // Holds the camera's start open, so the engine is still waiting when it is cancelled. Completing
  // it afterwards means that an output did start, and it has to be stopped despite the cancel.
  source->heldStart.emplace();
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::burst), source);
  startTransitCaptureEngine(engine);
  EXPECT_EQ(engine->phase, P::waiting);
  cancelTransitCapture(*engine);
  source->heldStart->complete();
  platform::drainMicrotasks();
  EXPECT_EQ(engine->phase, P::done);
  EXPECT_EQ(source->calls.back(), "stopBurst");

  // Disposed meanwhile: the output still stops but nothing more is told.
  auto held = std::make_shared<testing::CaptureSourceRecorder>();
  held->heldStart.emplace();
  auto disposed = newEngine(settingsOf(AirplaneCaptureMode::movie), held);
  startTransitCaptureEngine(disposed);
  // Drops the waiting entry made by the start, so that an empty list later shows that disposal
  // ended the notifications.
  phases.clear();
  disposeTransitCaptureEngine(*disposed);
  held->heldStart->complete();
  platform::drainMicrotasks();
  EXPECT_EQ(held->calls.back(), "stopRecording");
  EXPECT_EQ(disposed->phase, P::waiting) << "no change once disposed";
  EXPECT_TRUE(phases.empty());
}

TEST_F(TransitCaptureEngineTest, CancelledBeforeTheStartStaysWaitingAndNothingMoreRuns) {
  startClockAt(60s);
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::burst), source);
  startTransitCaptureEngine(engine);
  cancelTransitCapture(*engine);
  // Removes any cue made by the start itself. The 80 s that follow cover both wakes, the capture
  // start at 57 s and its end at 63 s, so a timer left running would show in the calls, sounds or
  // phase.
  cues.clear();
  advance(80s);
  EXPECT_EQ(engine->phase, P::waiting);
  EXPECT_TRUE(source->calls.empty());
  EXPECT_TRUE(cues.sounds.empty());
  startTransitCaptureEngine(engine);
  EXPECT_EQ(engine->phase, P::waiting) << "a cancelled engine does not start again";
}

TEST_F(TransitCaptureEngineTest, CancelWhileCapturingFinishesDoneAndAStopFailureStillEndsDone) {
  startClockAt(3s);
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::burst), source);
  startTransitCaptureEngine(engine);
  ASSERT_EQ(engine->phase, P::capturing);
  // A cancel before the start leaves the phase waiting; here an output is running, so it is
  // stopped and the engine ends done once the drain has run.
  cancelTransitCapture(*engine);
  platform::drainMicrotasks();
  EXPECT_EQ(engine->phase, P::done);
  EXPECT_EQ(source->calls.back(), "stopBurst");

  auto failing = std::make_shared<testing::CaptureSourceRecorder>();
  // A failed stop must not leave the engine stuck in capturing: the phase still moves on and
  // `stopping` is reset.
  failing->stopFails = true;
  auto second = newEngine(settingsOf(AirplaneCaptureMode::burst), failing);
  startTransitCaptureEngine(second);
  ASSERT_EQ(second->phase, P::capturing);
  advance(6s);
  EXPECT_EQ(second->phase, P::done);
  EXPECT_FALSE(second->stopping);
}

TEST_F(TransitCaptureEngineTest, ModeOffWithoutSourceStillCapturesWithTheTone) {
  startClockAt(3s);
  auto engine = newEngine(settingsOf(AirplaneCaptureMode::off), nullptr);
  startTransitCaptureEngine(engine);
  EXPECT_EQ(engine->phase, P::capturing) << "the user presses the shutter by hand";
  EXPECT_EQ(cues.played().back(), "apt_beep_sustained_1200hz_6000ms.wav@0.35");
  advance(6s);
  EXPECT_EQ(engine->phase, P::done);
}

TEST_F(TransitCaptureEngineTest, StartedAfterTheWindowEndsDoneAtOnceWithoutATone) {
  startClockAt(-1s);  // 4 s after the capture start, 2 s before its end
  auto late = newEngine(settingsOf(AirplaneCaptureMode::burst), source);
  startTransitCaptureEngine(late);
  EXPECT_EQ(late->phase, P::capturing);
  EXPECT_EQ(cues.played().back(), "apt_beep_sustained_1200hz_2000ms.wav@0.35");

  // Cleared because the engine above has just played a sustained tone. Ten seconds after the
  // transit is 7 s past the window's end, so no capture time is left.
  cues.clear();
  startClockAt(-10s);
  auto past = newEngine(settingsOf(AirplaneCaptureMode::burst), source);
  startTransitCaptureEngine(past);
  EXPECT_EQ(past->phase, P::done);
  const Calls played = cues.played();
  EXPECT_TRUE(std::none_of(played.begin(), played.end(),
                           [](const std::string& s) { return s.starts_with("apt_beep_sustained"); }));
}

TEST_F(TransitCaptureEngineTest, SyncKeepsAMatchingEngineReplacesAChangedOneAndDropsAnother) {
  startClockAt(60s);
  const auto settings = settingsOf(AirplaneCaptureMode::burst);
  // Without an armed target a sync makes no engine but still installs the hooks, so the alert code
  // can ask and get false.
  syncArmedCaptureEngine(kTarget, source, settings);
  EXPECT_FALSE(armedCaptureEngine()) << "nothing is armed";
  ASSERT_TRUE(transitAlertEngineHooks().isArmedCaptureEngineRunning);
  EXPECT_FALSE(transitAlertEngineHooks().isArmedCaptureEngineRunning());

  armedTransitTarget().setValue(kTarget);
  syncArmedCaptureEngine(kTarget, source, settings);
  const auto first = armedCaptureEngine();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->phase, P::waiting);
  EXPECT_TRUE(transitAlertEngineHooks().isArmedCaptureEngineRunning());
  // Target, source object and settings are unchanged, so the running engine is kept along with its
  // timers.
  syncArmedCaptureEngine(kTarget, source, settings);
  EXPECT_EQ(armedCaptureEngine(), first);

  syncArmedCaptureEngine(kTarget, source, settingsOf(AirplaneCaptureMode::movie));
  const auto second = armedCaptureEngine();
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->disposed);
  // Sources compare by identity: this recorder differs from the last by being another object, and
  // that is enough for a new engine.
  syncArmedCaptureEngine(kTarget, std::make_shared<testing::CaptureSourceRecorder>(), settingsOf(AirplaneCaptureMode::movie));
  EXPECT_NE(armedCaptureEngine(), second) << "another source object";

  const TransitCaptureTarget other{kTransit.add(Duration::hours(3)), "CSS (TLE)", "moon"};
  // A target other than the armed one drops the engine but not the arming, so the sync with
  // kTarget below can build an engine again.
  syncArmedCaptureEngine(other, source, settings);
  EXPECT_FALSE(armedCaptureEngine());
  EXPECT_EQ(armedTransitTarget().value(), kTarget) << "the armed alerts stay";

  syncArmedCaptureEngine(kTarget, source, settings);
  transitAlertEngineHooks().disarm();
  EXPECT_FALSE(armedCaptureEngine());
}

}  // namespace
}  // namespace orvane::aerospace
