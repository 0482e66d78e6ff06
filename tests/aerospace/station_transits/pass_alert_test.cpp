// The pass alert: arming publishes the pass key, starts the countdown and
// schedules the reminder two minutes ahead; disarming undoes it and stops the
// pass's run; the countdown sounds the last ten seconds once each and ends
// the alert 5 s plus the run's grace after the start.
#include "aerospace/station_transits/pass_alert.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/beep_player.h"
#include "platform/services/local_notifications.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using platform::services::PendingLocalNotification;
using orvane::testing::runTask;
using namespace std::chrono_literals;

// Keeps the order of the clips played and drops their volume and the stops, so a test can compare
// the whole sequence at once.
class ClipLog final : public platform::services::AudioPlayer {
 public:
  std::vector<std::string> clips;
  void stop() override {}
  // The first nine characters of the base name are cut off, which leaves the part the tests
  // compare, such as "single_900hz".
  void play(const QString& path, double) override { clips.push_back(QFileInfo(path).baseName().mid(9).toStdString()); }
};

class PassAlertTest : public ::testing::Test {
 protected:
  PassAlertTest() {
    // Ownership moves to the global service slot below, and the raw pointer kept for pending() is
    // valid just as long as the service stays installed.
    auto service = std::make_unique<platform::services::TimedLocalNotifications>(
        [](const PendingLocalNotification&) {});
    notifications = service.get();
    platform::services::installLocalNotifications(std::move(service));
    // The notification service checks times against the real clock.
    origin = base::DateTime::now().toUtc();
    // The time is the real start plus what the manual clock has run, so it stands still until
    // advance() moves it.
    setPassShootClock([this] { return origin.add(base::Duration::microseconds(clock.now().count())); });
    platform::services::setBeepSynthesizer([](int, std::optional<double>, int) { return QByteArray("RIFF"); });
    platform::services::setAudioPlayer(beeps);
    platform::services::setHapticFeedback([this](platform::services::HapticKind) { ++haptics; });
    // Counts each change of the armed key; a test that wants to count from a certain point sets
    // the counter back to zero first.
    listening = armedPassNotifier().addListener([this] { ++changes; });
  }
  // Disarming comes first, while the clock and the notification service it works with are still
  // installed. The clock and haptic callbacks capture this object, so they have to be cleared
  // before its members go.
  ~PassAlertTest() override {
    runTask(disarmPassAlert());
    passShootRunSlots() = {};
    setPassShootClock({});
    platform::services::setHapticFeedback({});
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::clearBeepClipCache();
    platform::services::installLocalNotifications(nullptr);
    platform::drainMicrotasks();
  }
  base::DateTime now() const { return passShootNow(); }
  // Counted from the present pass time, so two calls with the same number give equal keys as long
  // as the clock has not been advanced between them.
  PassShootKey passIn(int seconds) const { return {now().add(base::Duration::seconds(seconds)), "ISS"}; }
  std::vector<PendingLocalNotification> pending() const { return notifications->pending(); }
  // Moving the clock can make waiting tasks ready; draining the microtasks lets them run before
  // the test looks at the result.
  void advance(std::chrono::milliseconds span) {
    clock.advance(span);
    platform::drainMicrotasks();
  }

  platform::ui::ManualAnimationClock clock;
  platform::services::TimedLocalNotifications* notifications = nullptr;
  base::DateTime origin;
  std::shared_ptr<ClipLog> beeps = std::make_shared<ClipLog>();
  int haptics = 0;
  int changes = 0;
  platform::ListenerHandle listening;
};

TEST_F(PassAlertTest, ArmingSchedulesTheReminderTwoMinutesAhead) {
  const PassShootKey key = passIn(600);
  runTask(armPassAlert(key, "Pass visible in 2 minutes", "ISS pass"));
  EXPECT_EQ(armedPassNotifier().value(), key);
  EXPECT_TRUE(isArmedPass(key));
  EXPECT_TRUE(passAlertTickerRunning());
  // The value -1 stands for no second sounded yet: the start is still 600 s away and the countdown
  // begins at 10.
  EXPECT_EQ(passAlertLastSecond(), -1);
  const auto waiting = pending();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].id, 918274);
  EXPECT_EQ(waiting[0].title, "ISS pass");
  EXPECT_EQ(waiting[0].body, "Pass visible in 2 minutes");
  EXPECT_EQ(waiting[0].payload, "station_pass");
  // For a start 600 s ahead the reminder is due at 480 s.
  EXPECT_EQ(waiting[0].at.millisecondsSinceEpoch(), key.start.millisecondsSinceEpoch() - 120'000);
}

TEST_F(PassAlertTest, APassWithinTwoMinutesGetsNoReminderButCountsDown) {
  // The reminder would be due 115 s in the past, so none is scheduled.
  runTask(armPassAlert(passIn(5), "b", "t"));
  EXPECT_TRUE(pending().empty());
  EXPECT_EQ(passAlertLastSecond(), 5);  // the step run at arming
  EXPECT_EQ(beeps->clips, (std::vector<std::string>{"single_900hz"}));
}

TEST_F(PassAlertTest, ArmingAgainReplacesTheFirstPass) {
  runTask(armPassAlert(passIn(600), "b", "first"));
  ASSERT_EQ(pending().size(), 1u);
  runTask(armPassAlert(passIn(60), "b", "second"));
  EXPECT_TRUE(pending().empty());  // withdrawn; the second is too close for one
  // A fresh key equals the armed one because the clock has not moved since arming.
  EXPECT_EQ(armedPassNotifier().value(), passIn(60));
  runTask(armPassAlert(passIn(900), "b", "third"));
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0].title, "third");
}

TEST_F(PassAlertTest, DisarmingStopsTheRunAndWithdrawsKeyTickerAndReminder) {
  runTask(armPassAlert(passIn(600), "b", "t"));
  int stops = 0;
  passShootRunSlots().stop = [&] { ++stops; };
  // Arming has already notified the listener, so the count starts again here to see the disarming
  // alone.
  changes = 0;
  runTask(disarmPassAlert());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(armedPassNotifier().value());
  EXPECT_FALSE(passAlertTickerRunning());
  EXPECT_TRUE(pending().empty());
  EXPECT_EQ(passAlertLastSecond(), -1);
  // With nothing armed: the run is stopped again, nothing else changes.
  runTask(disarmPassAlert());
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(changes, 1);
  // The stop callback refers to a local of this test, and the destructor disarms once more after
  // that local is gone, so the slot must be emptied here.
  passShootRunSlots() = {};
}

TEST_F(PassAlertTest, TheCountdownSoundsTenToZeroAndEndsFiveSecondsAfterTheStart) {
  // At 15 s the step run at arming lies outside the last ten seconds and stays silent.
  runTask(armPassAlert(passIn(15), "b", "t"));
  EXPECT_TRUE(beeps->clips.empty());
  advance(4000ms);  // 11 s before
  EXPECT_TRUE(beeps->clips.empty());
  // One jump from 11 s before to the start still sounds each second: ten short clips for 10 to 1,
  // then the long one for 0, with one haptic each, 11 in all.
  advance(11'000ms);  // the start
  std::vector<std::string> expected(10, "single_900hz");
  expected.push_back("long_1200hz");
  EXPECT_EQ(beeps->clips, expected);
  EXPECT_EQ(haptics, 11);
  // The limit itself still counts as armed; the alert goes with the next second, 6 s after the
  // start.
  advance(5000ms);  // 5 s after the start
  EXPECT_TRUE(armedPassNotifier().value());
  advance(1000ms);
  QCoreApplication::processEvents();
  EXPECT_FALSE(armedPassNotifier().value());
  EXPECT_FALSE(passAlertTickerRunning());
  EXPECT_EQ(beeps->clips.size(), 11u);
}

TEST_F(PassAlertTest, ARunSilencesTheAlertAndLengthensItByItsGrace) {
  // Arming 3 s ahead sounds a clip at once, before any run is active, so the log is emptied to
  // judge the silent part alone.
  runTask(armPassAlert(passIn(3), "b", "t"));
  beeps->clips.clear();
  passShootRunSlots().active = [] { return true; };
  // The alert's 5 s and the grace of 56 s add up to 61 s: the pass is still armed at 61 s after
  // the start and gone at 62 s.
  passShootRunSlots().graceSeconds = [] { return 56.0; };
  advance(3000ms);
  EXPECT_TRUE(beeps->clips.empty());
  advance(61'000ms);  // 61 s after the start
  EXPECT_TRUE(armedPassNotifier().value());
  advance(1000ms);
  EXPECT_FALSE(armedPassNotifier().value());
}

}  // namespace
}  // namespace orvane::aerospace
