/*
 * Runs the armed transit alerts against a hand-driven clock and checks the reminder notification,
 * the countdown sounds and haptics, and how both go together with an armed capture engine. The
 * alerts, the engine, the hooks and the notification service are process-wide, so the fixture
 * installs recorders in SetUp and undoes everything in TearDown. A test first sets the time left
 * to the transit, then arms, then advances the clock. Start times such as 119.7 s or 60.3 s keep
 * the checks off whole-second edges.
 */
#include "aerospace/station_transits/armed_transit_alerts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "aerospace/station_transits/capture_source_recorder.h"
#include "aerospace/station_transits/cue_recorder.h"
#include "aerospace/station_transits/transit_capture_engine.h"
#include "common/context/planning_context.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/local_notifications.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;
using namespace std::chrono_literals;

const DateTime kTransit = DateTime::utc(2026, 7, 1, 21, 30, 0);
const TransitCaptureTarget kTarget{kTransit, "ISS (TLE)", "sun"};

// Notifications written down instead of shown.
struct NotificationLog final : platform::services::LocalNotifications {
  // Both pointers lead to vectors owned by the fixture and must be set before the log is
  // installed.
  std::vector<platform::services::PendingLocalNotification>* scheduled;
  std::vector<std::int64_t>* cancelled;
  QCoro::Task<> initialise(std::function<void(std::string)>) override { co_return; }
  QCoro::Task<std::optional<std::string>> launchPayload() override { co_return std::nullopt; }
  bool available() const override { return true; }
  QCoro::Task<> zonedSchedule(platform::services::PendingLocalNotification n) override {
    scheduled->push_back(std::move(n));
    co_return;
  }
  QCoro::Task<> cancel(std::int64_t id) override {
    cancelled->push_back(id);
    co_return;
  }
};

class ArmedTransitAlertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto log = std::make_unique<NotificationLog>();
    log->scheduled = &scheduled;
    log->cancelled = &cancelled;
    platform::services::installLocalNotifications(std::move(log));
  }
  // The order matters: disarming needs the hooks, since they also drop the armed engine, and the
  // log, which receives the cancel. The log is then removed before the vectors it points to are
  // destroyed.
  void TearDown() override {
    orvane::testing::runTask(disarmTransitAlerts());
    transitAlertEngineHooks() = {};
    setTransitCaptureClock(nullptr);
    platform::services::installLocalNotifications(nullptr);
  }

  // Puts the capture time at the given distance before kTransit and ties its further progress to
  // the manual clock, so one advance moves the time and the ticker alike.
  void startClockAt(std::chrono::milliseconds beforeTransit) {
    const DateTime start = kTransit.subtract(Duration::milliseconds(beforeTransit.count()));
    setTransitCaptureClock([this, start] { return start.add(Duration::microseconds(clock.now().count())); });
  }
  void arm() { orvane::testing::runTask(armTransitAlerts(kTarget, "Transit in 2 minutes", "ISS before the Sun")); }
  // Microtasks queued by the ticks are run here, so that expectations after the call see their
  // results.
  void advance(std::chrono::milliseconds span) {
    clock.advance(span);
    platform::drainMicrotasks();
  }
  long count(const std::string& clip) const {
    const auto played = cues.played();
    return std::count(played.begin(), played.end(), clip);
  }

  platform::ui::ManualAnimationClock clock;
  testing::CueRecorder cues;
  std::vector<platform::services::PendingLocalNotification> scheduled;
  std::vector<std::int64_t> cancelled;
};

// At 300 s the reminder moment still lies ahead, so it is scheduled for 21:28:00, which is 120 s
// before the transit. The cancel has to carry the same id as the schedule to withdraw it.
TEST_F(ArmedTransitAlertsTest, ArmingSchedulesTheReminderTwoMinutesAheadAndDisarmingWithdrawsIt) {
  startClockAt(300s);
  arm();
  EXPECT_EQ(armedTransitTarget().value(), kTarget);
  EXPECT_TRUE(transitAlertTickerRunning());
  // The value is −1 as long as the alerts have sounded no second.
  EXPECT_EQ(lastAlertSecond(), -1);
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].id, 918273);
  EXPECT_EQ(scheduled[0].title, "ISS before the Sun");
  EXPECT_EQ(scheduled[0].body, "Transit in 2 minutes");
  EXPECT_EQ(scheduled[0].at.millisecondsSinceEpoch(), kTransit.subtract(Duration::seconds(120)).millisecondsSinceEpoch());
  EXPECT_EQ(secondsToArmedTransit(), 300.0);

  orvane::testing::runTask(disarmTransitAlerts());
  EXPECT_FALSE(armedTransitTarget().value());
  EXPECT_FALSE(transitAlertTickerRunning());
  EXPECT_EQ(cancelled, (std::vector<std::int64_t>{918273}));
  EXPECT_FALSE(secondsToArmedTransit());
  orvane::testing::runTask(disarmTransitAlerts());
  EXPECT_EQ(cancelled.size(), 1u) << "nothing armed: nothing to cancel";
}

// At 119.7 s the reminder moment has passed by 0.3 s, so no notification is made, yet the
// countdown runs as usual.
TEST_F(ArmedTransitAlertsTest, LessThanTwoMinutesAwaySchedulesNothingButCountsDownToTheTransit) {
  startClockAt(std::chrono::milliseconds(119'700));
  arm();
  EXPECT_TRUE(scheduled.empty());
  advance(108s);  // 11.7 s left
  EXPECT_TRUE(cues.played().empty());
  // From 11.7 s left to 0.3 s past, which crosses every second from 10 to 0: ten short beeps, then
  // the long one.
  advance(12s);  // to 0.3 s after the transit
  EXPECT_EQ(count("apt_beep_single_900hz.wav@1"), 10) << "10 down to 1";
  EXPECT_EQ(count("apt_beep_long_1200hz.wav@1"), 1) << "at 0";
  EXPECT_EQ(std::count(cues.haptics.begin(), cues.haptics.end(), "light"), 10);
  EXPECT_EQ(cues.haptics.back(), "success");
  advance(5s);
  EXPECT_EQ(cues.played().size(), 11u) << "silent once the transit is past";
  EXPECT_EQ(armedTransitTarget().value(), kTarget) << "still armed until disarmed";
}

// The engine counts down to its capture start, 3 s before the transit as half of the 6 s capture.
// The span ends 0.3 s before the transit and so also covers the alerts' own 10 to 1; if they
// sounded too, there would be 21 short beeps instead of 11.
TEST_F(ArmedTransitAlertsTest, SilentWhileAnArmedEngineSoundsItsOwnCountdown) {
  startClockAt(std::chrono::milliseconds(60'300));
  arm();
  auto source = std::make_shared<testing::CaptureSourceRecorder>();
  const TransitCaptureSettings settings{AirplaneCaptureMode::off, 600, 40, false, Duration::seconds(30),
                                        Duration::seconds(6)};
  syncArmedCaptureEngine(kTarget, source, settings);
  ASSERT_TRUE(armedCaptureEngine());
  advance(60s);
  EXPECT_EQ(count("apt_beep_long_1200hz.wav@1"), 0);
  EXPECT_EQ(lastAlertSecond(), -1);
  EXPECT_EQ(count("apt_beep_single_900hz.wav@1"), 11) << "the engine's 10 .. 0 to its capture start";

  // Disarming runs the disarm hook: the armed engine goes too.
  orvane::testing::runTask(disarmTransitAlerts());
  EXPECT_FALSE(armedCaptureEngine());
}

// Syncing for a target other than the armed one removes the engine but leaves the alerts armed for
// kTarget. With the engine gone they take up the countdown again.
TEST_F(ArmedTransitAlertsTest, AnotherTransitsPageDropsTheEngineAndTheAlertsCountDownThemselves) {
  startClockAt(std::chrono::milliseconds(30'300));
  arm();
  const TransitCaptureSettings settings{AirplaneCaptureMode::off, 600, 40, false, Duration::seconds(30),
                                        Duration::seconds(6)};
  syncArmedCaptureEngine(kTarget, nullptr, settings);
  ASSERT_TRUE(armedCaptureEngine());
  const TransitCaptureTarget other{kTransit.add(Duration::hours(2)), "CSS (OEM)", "moon"};
  syncArmedCaptureEngine(other, nullptr, settings);
  EXPECT_FALSE(armedCaptureEngine());
  // This leaves 0.3 s, which already counts as second 0, so the long beep sounds before the
  // transit itself.
  advance(30s);
  EXPECT_EQ(count("apt_beep_single_900hz.wav@1"), 10);
  EXPECT_EQ(count("apt_beep_long_1200hz.wav@1"), 1);
}

// The 6 s capture runs from 37.3 s to 43.3 s after the start of the test. The checks fall at 10 +
// 28 = 38 s, during it, and at 44 s, after it.
TEST_F(ArmedTransitAlertsTest, AChangeOfPlanningPlaceLeavesTheArmedCaptureRunning) {
  startClockAt(std::chrono::milliseconds(40'300));
  arm();
  const TransitCaptureSettings settings{AirplaneCaptureMode::burst, 600, 40, false, Duration::seconds(30),
                                        Duration::seconds(6)};
  auto source = std::make_shared<testing::CaptureSourceRecorder>();
  syncArmedCaptureEngine(kTarget, source, settings);
  const auto engine = armedCaptureEngine();
  advance(10s);
  common::context::setPlanningLocation({48.85, 2.35});
  // Whatever the change of place has queued must run before the checks, or they would pass too
  // early.
  platform::drainMicrotasks();
  EXPECT_EQ(armedTransitTarget().value(), kTarget);
  // Compares the pointers: it has to be the same engine, not a new one built for the same target.
  EXPECT_EQ(armedCaptureEngine(), engine);
  advance(28s);
  EXPECT_EQ(engine->phase, TransitCapturePhase::capturing) << "the capture starts as planned";
  advance(6s);
  EXPECT_EQ(engine->phase, TransitCapturePhase::done);
}

}  // namespace
}  // namespace orvane::aerospace
