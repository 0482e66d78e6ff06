// The station pass alarm: arming publishes the pass, starts the countdown
// and schedules the reminder two minutes ahead; disarming undoes it; the
// countdown announces the last ten seconds once each and ends the alarm.
#include "aerospace/satellites/station_pass_alarm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/core/microtask_queue.h"
#include "platform/services/local_notifications.h"
#include "platform/services/share_sheet.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using platform::services::PendingLocalNotification;
using orvane::testing::runTask;

// The alarm itself lives behind free functions and installed hooks, not in this fixture, so the
// constructor puts in a test clock, a haptic counter and a notification service, and the
// destructor takes them out again before the next test builds its own fixture.
class StationPassAlarmTest : public ::testing::Test {
 protected:
  StationPassAlarmTest() {
    auto service = std::make_unique<platform::services::TimedLocalNotifications>(
        [](const PendingLocalNotification&) {});
    // Read before the move, because `service` is empty afterwards. The fixture keeps a plain
    // pointer only to look at the pending reminders and does not own the service.
    notifications = service.get();
    platform::services::installLocalNotifications(std::move(service));
    // The notification service checks times against the real clock.
    now = base::DateTime::now().toUtc();
    // The lambda reads the member at each call, so a test moves time by assigning `now`. It stands
    // still otherwise.
    setStationPassAlarmClock([this] { return now; });
    platform::services::setHapticFeedback([this](platform::services::HapticKind) { ++haptics; });
    listening = armedStationPass().addListener([this] { ++changes; });
  }
  ~StationPassAlarmTest() override {
    // Disarming comes first, while the test clock and the notification service are still
    // installed. The hooks set in the constructor capture `this`, so they are replaced with empty
    // ones before the members are gone.
    runTask(disarmStationPassAlarm());
    setStationPassAlarmClock({});
    setStationPassLengthSeconds(0);
    setStationPassCountdownSuppression({});
    setStationTransitCaptureRunStopper({});
    platform::services::setHapticFeedback({});
    platform::services::installLocalNotifications(nullptr);
    platform::drainMicrotasks();
  }
  // The start is counted from `now` at the call, so the same argument gives the same instant only
  // as long as the test has not moved the clock.
  ArmedStationPass passIn(int seconds) { return {"ISS", now.add(base::Duration::seconds(seconds))}; }
  std::vector<PendingLocalNotification> pending() const { return notifications->pending(); }

  platform::services::TimedLocalNotifications* notifications = nullptr;
  base::DateTime now;
  int haptics = 0;
  int changes = 0;
  platform::ListenerHandle listening;
};

TEST_F(StationPassAlarmTest, ArmingSchedulesTheReminderTwoMinutesAhead) {
  runTask(armStationPassAlarm(passIn(600), "ISS pass", "Pass visible in 2 minutes"));
  ASSERT_TRUE(armedStationPass().value());
  EXPECT_EQ(armedStationPass().value()->objectName, "ISS");
  EXPECT_TRUE(stationPassCountdownRunning());
  // -2 means that no second has been announced yet. It has to differ from -1, which the countdown
  // really reaches just after the start.
  EXPECT_EQ(lastCountdownSecond(), -2);
  const auto waiting = pending();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].id, 918274);
  EXPECT_EQ(waiting[0].title, "ISS pass");
  EXPECT_EQ(waiting[0].body, "Pass visible in 2 minutes");
  EXPECT_EQ(waiting[0].payload, "station_pass");
  // 600 s to the pass less the 120 s of warning leaves 480 s from now.
  EXPECT_EQ(waiting[0].at.millisecondsSinceEpoch(),
            now.add(base::Duration::seconds(480)).millisecondsSinceEpoch());
}

TEST_F(StationPassAlarmTest, APassWithinTwoMinutesGetsNoReminderButCountsDown) {
  runTask(armStationPassAlarm(passIn(5), "t", "b"));
  EXPECT_TRUE(pending().empty());
  EXPECT_TRUE(stationPassCountdownRunning());
  // The tick run at arming announced second 5.
  EXPECT_EQ(lastCountdownSecond(), 5);
  EXPECT_EQ(haptics, 1);
}

TEST_F(StationPassAlarmTest, ArmingAgainReplacesTheFirstPass) {
  runTask(armStationPassAlarm(passIn(600), "first", "b"));
  ASSERT_EQ(pending().size(), 1u);
  runTask(armStationPassAlarm(passIn(60), "second", "b"));
  // The first reminder is withdrawn; the second is too close for one.
  EXPECT_TRUE(pending().empty());
  // `now` has not moved since arming, so a second passIn(60) yields the very instant that was
  // armed.
  EXPECT_EQ(armedStationPass().value()->start, passIn(60).start);
  EXPECT_TRUE(stationPassCountdownRunning());
  runTask(armStationPassAlarm(passIn(900), "third", "b"));
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0].title, "third");
}

TEST_F(StationPassAlarmTest, DisarmingWithNothingArmedChangesNothing) {
  // Another reminder under the same id survives a disarm of nothing.
  runTask(platform::services::localNotifications().zonedSchedule(
      {918274, "other", "b", base::ZonedDateTime(now.add(base::Duration::minutes(30))), "x"}));
  bool stopped = false;
  setStationTransitCaptureRunStopper([&] { stopped = true; });
  runTask(disarmStationPassAlarm());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(pending().size(), 1u);
  // A registered capture run is stopped all the same, once.
  EXPECT_TRUE(stopped);
  // The stopper is not registered again, so a flag that stays false shows that the first disarm
  // used it up.
  stopped = false;
  runTask(disarmStationPassAlarm());
  EXPECT_FALSE(stopped);
}

TEST_F(StationPassAlarmTest, DisarmingWithdrawsPassTickerAndReminder) {
  runTask(armStationPassAlarm(passIn(600), "t", "b"));
  runTask(disarmStationPassAlarm());
  EXPECT_FALSE(armedStationPass().value());
  EXPECT_FALSE(stationPassCountdownRunning());
  EXPECT_TRUE(pending().empty());
  EXPECT_EQ(lastCountdownSecond(), -2);
}

TEST_F(StationPassAlarmTest, CountdownAnnouncesEachOfTheLastSecondsOnce) {
  const base::DateTime start = now.add(base::Duration::seconds(30));
  runTask(armStationPassAlarm({"ISS", start}, "t", "b"));
  // The time left is rounded to the nearest second, halves away from zero: 10.5 gives 11, 0.4
  // gives 0 and -0.5 gives -1. `haptics` is a running total, so 10.1 after 10.2 leaves it at 2.
  // The jump from 10.1 to 1.2 adds one, as skipped seconds are not made up.
  const struct {
    double secondsLeft;
    int announced;
    int haptics;
  } steps[] = {
      {10.6, -2, 0},  // not yet within 10.5 s
      {10.5, 11, 1},  // rounds to 11... announced once
      {10.2, 10, 2},  {10.1, 10, 2}, {1.2, 1, 3}, {0.4, 0, 4}, {-0.5, -1, 5}, {-0.6, -1, 5},
  };
  for (const auto& step : steps) {
    // A negative value puts the clock past the start, since subtracting -0.5 s adds half a second.
    now = start.subtract(base::Duration::microseconds(static_cast<std::int64_t>(step.secondsLeft * 1e6)));
    stationPassCountdownTick();
    EXPECT_EQ(lastCountdownSecond(), step.announced) << step.secondsLeft;
    EXPECT_EQ(haptics, step.haptics) << step.secondsLeft;
  }
}

TEST_F(StationPassAlarmTest, SuppressionSilencesTheCountdown) {
  const base::DateTime start = now.add(base::Duration::seconds(30));
  runTask(armStationPassAlarm({"ISS", start}, "t", "b"));
  setStationPassCountdownSuppression([] { return true; });
  now = start.subtract(base::Duration::seconds(3));
  stationPassCountdownTick();
  // The second is still recorded under suppression; only the haptic is held back.
  EXPECT_EQ(lastCountdownSecond(), 3);
  EXPECT_EQ(haptics, 0);
}

TEST_F(StationPassAlarmTest, TheAlarmEndsAfterThePassOrTenSeconds) {
  const base::DateTime start = now.add(base::Duration::seconds(30));
  setStationPassLengthSeconds(240);
  runTask(armStationPassAlarm({"ISS", start}, "t", "b"));
  // The limit is inclusive: with a length of 240 s the alarm is still armed at exactly 240 s and
  // ends on a tick after that.
  now = start.add(base::Duration::seconds(240));
  stationPassCountdownTick();
  EXPECT_TRUE(armedStationPass().value());
  now = start.add(base::Duration::seconds(241));
  stationPassCountdownTick();
  // Disarming is a task, so queued work is run before looking for the end of the alarm.
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  EXPECT_FALSE(armedStationPass().value());
  EXPECT_FALSE(stationPassCountdownRunning());

  // A short (or unknown) pass keeps its alarm for 10 s.
  setStationPassLengthSeconds(0);
  // The clock goes back to before the start, otherwise the newly armed pass would already be over
  // at its first tick.
  now = start.subtract(base::Duration::seconds(20));
  runTask(armStationPassAlarm({"ISS", start}, "t", "b"));
  now = start.add(base::Duration::seconds(10));
  stationPassCountdownTick();
  EXPECT_TRUE(armedStationPass().value());
  now = start.add(base::Duration::milliseconds(10'001));
  stationPassCountdownTick();
  platform::drainMicrotasks();
  EXPECT_FALSE(armedStationPass().value());
}

}  // namespace
}  // namespace orvane::aerospace
