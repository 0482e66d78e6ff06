/*
 * Drives AutoShootSwitch with a scripted camera: the remote hooks hand it ScriptedRun objects,
 * which the tests fire and wind down by hand. A run begins once the switch is armed, the alert
 * window is open and the camera is connected. Stopping it leaves a stop pending until the run
 * reports completion, and that completion may begin the next run without the slots already done. A
 * shutter release travels from the run's listeners to the switch, which may flash and beep on the
 * manual clock and then notifies its own listeners.
 */
#include "planning/eclipse_planner/auto_shoot_switch.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <memory>
#include <set>
#include <vector>

#include "planning/eclipse_planner/reminders/eclipse_run_enabling.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/beep_player.h"
#include "support/manual_camera_clock.h"

namespace orvane::planning {
namespace {

using std::chrono::milliseconds;

// A run whose shutter releases and stop completion the test drives.
struct ScriptedRun : ScheduleRun {
  std::vector<common::ExposureSetting> frames;
  bool started = false;
  int shutters = 0;
  std::function<void()> stopDone;
  std::set<base::DateTime> slotsStarted;
  platform::ListenerList<> listeners;
  void start() override { started = true; }
  // Only stores the callback, so the run keeps winding down until a test calls stopDone.
  void stop(std::function<void()> done) override { stopDone = std::move(done); }
  int progress() const override { return shutters; }
  int shutterCount() const override { return shutters; }
  std::set<base::DateTime> startedSlots() const override { return slotsStarted; }
  platform::ListenerHandle addListener(std::function<void()> l) override { return listeners.add(std::move(l)); }
  void release() {
    // The count rises before the listeners hear of it, because the switch tells a new release from
    // other changes by the count.
    ++shutters;
    listeners.notify();
  }
};

struct RecordingPlayer : platform::services::AudioPlayer {
  std::vector<QString> clips;
  void stop() override {}
  // Keeps the file name alone, so the checks do not depend on the folder the clip lies in.
  void play(const QString& path, double) override { clips.push_back(QFileInfo(path).fileName()); }
};

// Only the time varies, since the tests tell frames apart by their slot.
common::ExposureSetting frameAt(std::int64_t ms) {
  common::ExposureSetting frame;
  frame.time = base::DateTime::fromMillisecondsSinceEpoch(ms);
  frame.shutterSeconds = 0.01;
  frame.fNumber = 8;
  frame.iso = 100;
  return frame;
}

class AutoShootSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::services::setBeepSynthesizer([](int, std::optional<double>, int) { return QByteArray("RIFF....WAVE"); });
    platform::services::setAudioPlayer(player);
    cameraRemoteHooksPort.exchange(CameraRemoteHooks{
        .currentCameraLink = [this] { return camera; },
        .listenToCameraLink = [this](std::function<void()> l) { return cameraListeners.add(std::move(l)); },
        .createScheduleRun =
            [this](const EclipseCameraLink&, std::function<base::DateTime()>, std::vector<common::ExposureSetting> f) {
              auto run = std::make_unique<ScriptedRun>();
              run->frames = std::move(f);
              // The switch owns the run and the test keeps a bare pointer. It may be used until
              // the run has wound down and the microtasks are drained; after that the entry serves
              // only for counting.
              runs.push_back(run.get());
              return std::unique_ptr<ScheduleRun>(std::move(run));
            },
    });
    // The schedule's time stands still at 0, ahead of the first frame at 1000 ms. Flash and
    // collapse times run on the separate manual clock.
    autoShoot = std::make_unique<AutoShootSwitch>([] { return base::DateTime::fromMillisecondsSinceEpoch(0); },
                                                  [this] { return plan; }, AutoShootSwitch::HooksSource{}, &clock);
    listener = autoShoot->addListener([this] { ++notified; });
  }
  void TearDown() override {
    // The order matters: the listener goes before the switch it is attached to, and the switch
    // before the drain, so that work it has queued does not run in a later test. The global hooks
    // go last, as they capture this fixture.
    listener.remove();
    autoShoot.reset();
    platform::drainMicrotasks();
    cameraRemoteHooksPort.exchange(std::nullopt);
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::clearBeepClipCache();
  }
  // Armed with the window open on a connected camera: one run.
  ScriptedRun& running() {
    // Call this with runs empty, because the check below expects exactly one.
    setAlertWindowOpen(*autoShoot, true);
    armAutoShoot(*autoShoot);
    EXPECT_EQ(runs.size(), 1u);
    return *runs.back();
  }

  std::optional<EclipseCameraLink> camera = EclipseCameraLink{"cam", true, {}, {}, false};
  platform::ListenerList<> cameraListeners;
  // Three slots in four frames: two frames share the slot at 1 s, the others are at 6 s and 11 s.
  // Leaving out the first slot therefore leaves two frames.
  std::vector<common::ExposureSetting> plan{frameAt(1000), frameAt(1000), frameAt(6000), frameAt(11000)};
  std::vector<ScriptedRun*> runs;
  orvane::testing::ManualCameraClock clock;
  std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
  std::unique_ptr<AutoShootSwitch> autoShoot;
  platform::ListenerHandle listener;
  int notified = 0;
};

TEST_F(AutoShootSwitchTest, ARunExistsOnlyWhileArmedInTheOpenWindowWithAConnectedCamera) {
  armAutoShoot(*autoShoot);
  EXPECT_TRUE(runs.empty()) << "the alert window has not opened";
  setAlertWindowOpen(*autoShoot, true);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0]->started);
  EXPECT_EQ(autoShoot->runner(), runs[0]);
  EXPECT_EQ(runs[0]->frames.size(), plan.size());

  // The camera drops: the run is stopped and winds down; it comes back with the camera.
  camera->connected = false;
  cameraListeners.notify();
  EXPECT_EQ(autoShoot->runner(), nullptr);
  EXPECT_TRUE(autoShoot->stopPending());
  camera->connected = true;
  cameraListeners.notify();
  EXPECT_EQ(runs.size(), 1u) << "no new run while the stopped one winds down";
  // Armed, open and connected hold again, so the completion itself starts the second run.
  runs[0]->stopDone();
  EXPECT_FALSE(autoShoot->stopPending());
  ASSERT_EQ(runs.size(), 2u);
  platform::drainMicrotasks();  // the wound-down run is gone

  // Disarmed: the run stops and its completion starts nothing.
  disarmAutoShoot(*autoShoot);
  EXPECT_FALSE(autoShoot->armed);
  EXPECT_EQ(autoShoot->runner(), nullptr);
  runs[1]->stopDone();
  EXPECT_EQ(runs.size(), 2u);
  EXPECT_FALSE(autoShoot->stopPending());
}

TEST_F(AutoShootSwitchTest, NewRunsLeaveOutTheDoneSlotsAndNothingStartsWithoutFrames) {
  autoShoot->doneSlots = {plan[0].time};
  ScriptedRun& run = running();
  ASSERT_EQ(run.frames.size(), 2u);
  EXPECT_EQ(run.frames.front().time, plan[2].time);

  disarmAutoShoot(*autoShoot);
  // Completing the stop first makes sure that the run missing below is due to the done slots and
  // not to a pending stop.
  run.stopDone();
  autoShoot->doneSlots = {plan[0].time, plan[2].time, plan[3].time};
  armAutoShoot(*autoShoot);
  EXPECT_EQ(runs.size(), 1u) << "every slot is done";
  EXPECT_EQ(autoShoot->runner(), nullptr);
}

TEST_F(AutoShootSwitchTest, ARunStartedAgainLeavesOutTheSlotsTheStoppedRunStarted) {
  // The first slot (two frames at 1 s) has fired when an input change stops the run.
  ScriptedRun& first = running();
  first.slotsStarted = {plan[0].time};
  // The switch stays armed, so the completion starts a new run; by then the slots the old run
  // started have joined doneSlots.
  autoShoot->stopRunner();
  first.stopDone();
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[1]->frames.size(), 2u) << "the started slot is not fired twice";
  EXPECT_EQ(runs[1]->frames.front().time, plan[2].time);
  EXPECT_TRUE(autoShoot->doneSlots.contains(plan[0].time));

  // A rehearsal that jumps to another row starts over with every slot.
  runs[1]->slotsStarted = {plan[2].time};
  // Unlike stopRunner, this forgets the done slots, both 1 s from the first run and 6 s from the
  // second, so all four frames come back.
  restartScheduleRun(*autoShoot);
  runs[1]->stopDone();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[2]->frames.size(), plan.size());
  EXPECT_TRUE(autoShoot->doneSlots.empty());
}

TEST_F(AutoShootSwitchTest, OnlyTheLatestStopsCompletionStartsTheNextRun) {
  ScriptedRun& first = running();
  autoShoot->stopRunner();
  // A run put in directly while the first winds down, then stopped in turn.
  auto replacement = std::make_unique<ScriptedRun>();
  // The reference is taken before ownership moves to the switch. This run does not come from the
  // hook, so it is not counted in runs, which stays at 1 until the second completion.
  ScriptedRun& second = *replacement;
  autoShoot->beginRun(std::move(replacement));
  autoShoot->stopRunner();
  first.stopDone();
  EXPECT_TRUE(autoShoot->stopPending()) << "a superseded completion changes nothing";
  EXPECT_EQ(runs.size(), 1u);
  second.stopDone();
  EXPECT_FALSE(autoShoot->stopPending());
  EXPECT_EQ(runs.size(), 2u);
  EXPECT_NE(autoShoot->runner(), nullptr);
}

TEST_F(AutoShootSwitchTest, ShutterReleasesFlashAndBeepOnceWithinTheCollapseWindow) {
  // Release offsets (ms from the first) → flashes.
  struct Case {
    const char* name;
    std::vector<int> releasesMs;
    int flashes;
  };
  const std::vector<Case> cases = {
      {"one release", {0}, 1},
      {"two releases 50 ms apart", {0, 50}, 1},
      {"a bracket of five within 100 ms", {0, 25, 50, 75, 100}, 1},
      {"119 ms apart", {0, 119}, 1},
      {"120 ms apart", {0, 120}, 2},
      {"the window counts from the last flash", {0, 100, 130}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new switch for each case starts with no earlier flash and a shutter count of zero. The old
    // pointers are cleared with it, as running() expects a single run.
    autoShoot.reset();
    runs.clear();
    player->clips.clear();
    autoShoot = std::make_unique<AutoShootSwitch>([] { return base::DateTime::fromMillisecondsSinceEpoch(0); },
                                                  [this] { return plan; }, AutoShootSwitch::HooksSource{}, &clock);
    clock.advance(milliseconds(1000));
    ScriptedRun& run = running();
    int at = 0;
    for (int offset : c.releasesMs) {
      // Offsets count from the first release, so the clock moves by the difference. For 0, 100,
      // 130 the release at 100 is swallowed and the one at 130 flashes, being 130 ms after the
      // flash at 0; counted from the release at 100 it would be only 30 ms and stay silent.
      clock.advance(milliseconds(offset - at));
      at = offset;
      run.release();
    }
    EXPECT_EQ(static_cast<int>(player->clips.size()), c.flashes);
    EXPECT_EQ(autoShoot->lastShutterCount(), static_cast<int>(c.releasesMs.size())) << "the counter still advances";
    for (const QString& clip : player->clips) EXPECT_EQ(clip, "apt_beep_single_480hz.wav");
  }
}

TEST_F(AutoShootSwitchTest, TheFlashShowsFor180MsAndEndsWithTheSwitch) {
  ScriptedRun& run = running();
  // Read after the run has begun, so that notifications from arming are not counted. The release
  // then adds one and the end of the flash another.
  const int before = notified;
  run.release();
  EXPECT_TRUE(autoShoot->flashOn());
  EXPECT_EQ(notified, before + 1) << "the runner's change reaches the listeners";
  clock.advance(milliseconds(179));
  EXPECT_TRUE(autoShoot->flashOn());
  clock.advance(milliseconds(1));
  EXPECT_FALSE(autoShoot->flashOn());
  EXPECT_EQ(notified, before + 2);

  // A change without a new release notifies without flashing.
  run.listeners.notify();
  EXPECT_FALSE(autoShoot->flashOn());
  EXPECT_EQ(player->clips.size(), 1u);

  // Moves past the collapse window, so that the next release flashes and disposal has a lit flash
  // to end.
  clock.advance(milliseconds(500));
  run.release();
  ASSERT_TRUE(autoShoot->flashOn());
  autoShoot->dispose();
  EXPECT_FALSE(autoShoot->flashOn());
  EXPECT_EQ(autoShoot->runner(), nullptr);
  EXPECT_TRUE(static_cast<bool>(run.stopDone)) << "disposal stops the run";
  // Taken after disposal: neither the flash's remaining time nor the late completion may notify or
  // start a run, although the switch was never disarmed.
  const int atDisposal = notified;
  clock.advance(milliseconds(500));
  run.stopDone();
  EXPECT_EQ(notified, atDisposal);
  EXPECT_EQ(runs.size(), 1u);
}

}  // namespace
}  // namespace orvane::planning
