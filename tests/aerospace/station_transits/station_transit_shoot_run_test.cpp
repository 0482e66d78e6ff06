/*
 * Drives a camera shoot run through its phases against a clock the tests move by hand and a
 * shutter that only logs its calls. A plan of timed steps and the fake camera go into a run,
 * starting it makes it the active run, and advancing the clock then carries it from waiting
 * through capturing and betweenFrames to done. The armed transit, the active run and the alert
 * hooks are shared outside the fixture, so the transit must be armed before a start and all three
 * are cleared after each test.
 */
#include "aerospace/station_transits/station_transit_shoot_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;
using P = TransitShootPhase;
using namespace std::chrono_literals;

const DateTime kEvent = DateTime::utc(2026, 7, 1, 21, 30, 0);

// A camera whose shutter presses and releases are written down.
struct ShutterLog {
  bool connected = true;
  bool armFails = false;
  std::vector<std::string> calls;

  // The callbacks hold a pointer to this log, so it must outlive every run that was given its
  // camera.
  TransitShootCamera camera() {
    return {.connected = [this] { return connected; },
            .pressShutter = [this]() -> QCoro::Task<> {
              // The call is logged before the failure check, so a press that fails still appears
              // in the log.
              calls.push_back("press");
              // The lambda is a coroutine because of its co_return, so the exception travels in
              // the task and reaches whoever awaits it.
              if (armFails) throw std::runtime_error("not armed");
              co_return;
            },
            .releaseShutter = [this]() -> QCoro::Task<> {
              calls.push_back("release");
              co_return;
            }};
  }
};

// Steps of `length` ms, `gap` ms apart, the first at `firstOffset` ms from the event.
StationTransitShotPlan plan(int count, int firstOffsetMs, int lengthMs, int gapMs) {
  StationTransitShotPlan p;
  for (int i = 0; i < count; ++i) {
    // For plan(3, -1000, 400, 100) the starts fall at -1000, -500 and 0 ms from the event, and the
    // ends at -600, -100 and 400 ms.
    const DateTime start = kEvent.add(Duration::milliseconds(firstOffsetMs + i * (lengthMs + gapMs)));
    p.steps.push_back({start, start.add(Duration::milliseconds(lengthMs))});
  }
  return p;
}

class StationTransitShootRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A start is refused unless its transit is the armed one, so each test begins with this one
    // armed.
    armedTransitAlert().setValue(transit);
  }
  void TearDown() override {
    stopShootRun();
    armedTransitAlert().setValue(std::nullopt);
    transitAlertShootHooks() = {};
  }

  // A run whose clock starts `beforeEventMs` before the event and moves with the test clock.
  std::shared_ptr<StationTransitShootRun> newRun(StationTransitShotPlan p, int beforeEventMs = 60'000) {
    auto run = std::make_shared<StationTransitShootRun>();
    initShootRun(*run, shutter.camera(), std::move(p));
    const DateTime start = kEvent.add(Duration::milliseconds(-beforeEventMs));
    // The clock's whole reading is added to the start, so time already advanced in a test counts
    // for a run made later in it.
    run->clock = [this, start] { return start.add(Duration::microseconds(clock.now().count())); };
    phases = std::make_shared<std::vector<P>>();
    // The run is captured as a raw pointer, since a shared one stored in its own listener would
    // keep it alive. The phase list is captured by value, so it survives when a later newRun
    // replaces the member.
    listener = run->addListener([run = run.get(), seen = phases] {
      // Repeated notifications in one phase are folded into one entry, which lets a test compare
      // the whole sequence exactly.
      if (seen->empty() || seen->back() != run->phase) seen->push_back(run->phase);
    });
    return run;
  }

  void advance(std::chrono::milliseconds span) {
    clock.advance(span);
    platform::drainMicrotasks();
  }

  platform::ui::ManualAnimationClock clock;
  ShutterLog shutter;
  ShootTransit transit{.id = "iss-sun-1", .eventTime = kEvent};
  std::shared_ptr<std::vector<P>> phases;
  platform::ListenerHandle listener;
};

TEST_F(StationTransitShootRunTest, ARunStartsIdleAndShootsEachStepInTurn) {
  auto run = newRun(plan(3, -1000, 400, 100));
  EXPECT_EQ(run->phase, P::idle);
  EXPECT_EQ(run->shotIndex, 0);
  EXPECT_EQ(run->lastCountdownSecond, -1);
  EXPECT_EQ(run->alertLeads, (std::vector<std::chrono::seconds>{30s, 5s}));
  std::vector<std::chrono::seconds> alerts;
  run->onPreShotAlert = [&](std::chrono::seconds lead) { alerts.push_back(lead); };

  startTransitShootRun(transit, run);
  EXPECT_EQ(activeShootRun(), run);
  ASSERT_TRUE(transitAlertShootHooks().isActive);
  EXPECT_TRUE(transitAlertShootHooks().isActive());
  EXPECT_EQ(run->phase, P::waiting);
  advance(2s);
  EXPECT_EQ(run->lastCountdownSecond, 57);  // the first step starts 59 s after the run began

  advance(57s);  // 1 s before the event: the first step
  // The jump runs from 2 s to 59 s after the start and passes both leads, so one advance has to
  // report both, the longer first.
  EXPECT_EQ(alerts, (std::vector<std::chrono::seconds>{30s, 5s}));
  EXPECT_EQ(run->phase, P::capturing);
  EXPECT_EQ(run->shotIndex, 0);
  // The step lasts 400 ms, so 450 ms lands in the 100 ms gap, where shotIndex already names the
  // next step.
  advance(450ms);
  EXPECT_EQ(run->phase, P::betweenFrames);
  EXPECT_EQ(run->shotIndex, 1);
  advance(2s);
  EXPECT_EQ(run->phase, P::done);
  EXPECT_EQ(*phases, (std::vector<P>{P::waiting, P::capturing, P::betweenFrames, P::capturing, P::betweenFrames,
                                     P::capturing, P::done}));
  EXPECT_EQ(shutter.calls, (std::vector<std::string>{"press", "release", "press", "release", "press", "release"}));
}

TEST_F(StationTransitShootRunTest, AStepAlreadyDueStartsAtOnceAndAnIndexPastThePlanDoesNothing) {
  auto run = newRun(plan(2, -5000, 1000, 0), 2000);  // the first step began 3 s ago
  // Step 0 ran from -5000 to -4000 ms and the clock stands at -2000 ms, so even its end has
  // passed. It is still shot, and stepTimer stays empty because there is no start to wait for.
  scheduleShootStep(run, 0);
  platform::drainMicrotasks();
  EXPECT_EQ(run->phase, P::capturing);
  EXPECT_FALSE(run->stepTimer.has_value());

  auto other = newRun(plan(2, 0, 1000, 0));
  // Two steps have indexes 0 and 1, so 2 is the first index past the end.
  scheduleShootStep(other, 2);
  EXPECT_EQ(other->shotIndex, 0);
  EXPECT_FALSE(other->stepTimer.has_value());
  EXPECT_EQ(other->phase, P::idle);
}

TEST_F(StationTransitShootRunTest, TheCameraDecidesBetweenCameraGoneAndFailed) {
  shutter.connected = false;
  auto gone = newRun(plan(1, 0, 100, 0));
  startTransitShootRun(transit, gone);
  EXPECT_EQ(gone->phase, P::cameraGone);

  // Connected at the start, gone at the step.
  shutter.connected = true;
  auto lost = newRun(plan(1, 0, 100, 0), 1000);
  startTransitShootRun(transit, lost);
  shutter.connected = false;
  advance(1100ms);
  EXPECT_EQ(lost->phase, P::cameraGone);

  shutter.connected = true;
  shutter.armFails = true;
  auto failed = newRun(plan(1, 0, 100, 0), 1000);
  startTransitShootRun(transit, failed);
  advance(1100ms);
  EXPECT_EQ(failed->phase, P::failed);
}

TEST_F(StationTransitShootRunTest, StoppingFinishesTheFrameAndForgetsTheRun) {
  auto run = newRun(plan(3, 0, 2000, 0), 1000);
  startTransitShootRun(transit, run);
  advance(1500ms);
  ASSERT_EQ(run->phase, P::capturing);
  transitAlertShootHooks().stop();
  // The clock is not moved here: the release has to come from the stop itself, 500 ms into a 2000
  // ms frame.
  platform::drainMicrotasks();
  EXPECT_EQ(shutter.calls, (std::vector<std::string>{"press", "release"}));
  EXPECT_TRUE(run->disposed);
  EXPECT_EQ(activeShootRun(), nullptr);
  EXPECT_EQ(activeShootTransit(), std::nullopt);
  EXPECT_FALSE(transitAlertShootHooks().isActive());
  advance(10s);  // nothing more is shot or announced
  EXPECT_EQ(shutter.calls.size(), 2u);
  setShootPhase(*run, P::done);
  EXPECT_EQ(run->phase, P::done);
  EXPECT_EQ(phases->back(), P::capturing);  // stored, not announced
}

TEST_F(StationTransitShootRunTest, OnlyTheArmedTransitWithStepsGetsARun) {
  auto run = newRun(plan(1, 0, 100, 0));
  // The event time matches the armed transit, so the id alone causes the refusal.
  startTransitShootRun({.id = "another", .eventTime = kEvent}, run);
  EXPECT_EQ(activeShootRun(), nullptr);
  // This transit is armed, but a plan without steps is refused too.
  startTransitShootRun(transit, newRun({}));
  EXPECT_EQ(activeShootRun(), nullptr);
  EXPECT_TRUE(isArmedTransit(transit));
  EXPECT_FALSE(isArmedTransit({.id = "another", .eventTime = kEvent}));
}

TEST_F(StationTransitShootRunTest, SecondsAfterTheEventFollowTheLastStep) {
  EXPECT_EQ(shootSecondsAfterEvent(), 0);  // no run
  struct Case {
    int lastEndAfterEventMs;
    int expected;
  };
  // The cases fit whole seconds minus 4, never below 0: 20 gives 16, 4.999 counts as 4 and gives
  // 0, and 5 gives 1.
  for (const Case c : {Case{20'000, 16}, Case{3'000, 0}, Case{4'999, 0}, Case{5'000, 1}, Case{-10'000, 0}}) {
    StationTransitShotPlan p;
    p.steps.push_back({kEvent.add(Duration::seconds(-30)), kEvent.add(Duration::milliseconds(c.lastEndAfterEventMs))});
    // The previous case's run is still active here, and the new start takes its place.
    startTransitShootRun(transit, newRun(p));
    EXPECT_EQ(transitAlertShootHooks().secondsAfterEvent(), c.expected) << c.lastEndAfterEventMs;
  }
}

}  // namespace
}  // namespace orvane::aerospace
