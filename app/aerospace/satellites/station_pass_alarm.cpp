/*
 * Runs the countdown and reminder for one armed station pass. Arming publishes the pass, starts a
 * one-second timer and schedules a notification; each timer tick compares the clock with the
 * start, sounds the last seconds and finally disarms by itself. Everything lives in one
 * process-wide state without a lock, so calls belong on the thread that runs the timer.
 */
#include "aerospace/satellites/station_pass_alarm.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/net/network_time.h"
#include "platform/core/async.h"
#include "platform/services/beep_player.h"
#include "platform/services/share_sheet.h"
#include "user_data/reminders/reminder_scheduling.h"

namespace orvane::aerospace {

namespace {

struct AlarmState {
  platform::ValueNotifier<std::optional<ArmedStationPass>> armed;
  // Ticks announce values from -1 to 11, so -2 never equals a real second and the first one is
  // always announced.
  int lastSecond = -2;
  std::unique_ptr<QTimer> ticker;
  double passLengthSeconds = 0;
  std::function<bool()> suppressed;
  std::function<void()> stopCaptureRun;
  std::function<base::DateTime()> clock;
};

AlarmState& state() {
  static AlarmState s;
  return s;
}

base::DateTime now() { return state().clock ? state().clock() : common::syncedNow(); }

}  // namespace

platform::ValueNotifier<std::optional<ArmedStationPass>>& armedStationPass() { return state().armed; }
int lastCountdownSecond() { return state().lastSecond; }
bool stationPassCountdownRunning() { return state().ticker && state().ticker->isActive(); }

void setStationPassLengthSeconds(double seconds) { state().passLengthSeconds = seconds; }
void setStationPassCountdownSuppression(std::function<bool()> suppressed) { state().suppressed = std::move(suppressed); }
void setStationTransitCaptureRunStopper(std::function<void()> stop) { state().stopCaptureRun = std::move(stop); }
void setStationPassAlarmClock(std::function<base::DateTime()> clock) { state().clock = std::move(clock); }

QCoro::Task<> armStationPassAlarm(ArmedStationPass pass, std::string title, std::string body) {
  co_await disarmStationPassAlarm();
  AlarmState& s = state();
  // Copied before `pass` is moved into the notifier, since the reminder time is still derived from
  // it.
  const base::DateTime start = pass.start;
  s.armed.setValue(std::move(pass));
  s.lastSecond = -2;
  s.ticker = std::make_unique<QTimer>();
  s.ticker->setInterval(1000);
  QObject::connect(s.ticker.get(), &QTimer::timeout, [] { stationPassCountdownTick(); });
  s.ticker->start();
  const base::DateTime reminder = start.subtract(base::Duration::seconds(kStationPassReminderLeadSeconds)).toLocal();
  // A pass starting in 90 s would have had its reminder 30 s ago, so none is scheduled; the
  // countdown still runs.
  if (!reminder.isBefore(now())) {
    // A failure is logged by the scheduling and leaves the alarm armed.
    co_await user_data::scheduleReminderNotification(kStationPassNotificationId, std::move(title), std::move(body),
                                                     reminder, kStationPassNotificationPayload);
  }
  // The first timer tick comes a second after the start, so a pass already close is checked at
  // once.
  stationPassCountdownTick();
}

QCoro::Task<> disarmStationPassAlarm() {
  AlarmState& s = state();
  if (s.stopCaptureRun) {
    // Taken out and cleared before the call, so a stopper that disarms again does not run twice.
    // It is called even when no pass is armed.
    auto stop = std::move(s.stopCaptureRun);
    s.stopCaptureRun = nullptr;
    stop();
  }
  s.ticker.reset();
  s.lastSecond = -2;
  if (s.armed.value()) {
    s.armed.setValue(std::nullopt);
    co_await user_data::cancelNotification(kStationPassNotificationId);
  }
}

void stationPassCountdownTick() {
  AlarmState& s = state();
  if (!s.armed.value()) return;
  const double secondsLeft =
      static_cast<double>(s.armed.value()->start.difference(now()).inMicroseconds()) / 1'000'000.0;
  // With a length of 300 s the alarm ends 300 s after the start; with 4 s, or none set, it ends
  // after 10 s.
  if (secondsLeft < -std::max(10.0, s.passLengthSeconds)) {
    platform::runDetached(disarmStationPassAlarm());
    return;
  }
  if (secondsLeft > 10.5 || secondsLeft < -0.5) return;
  const int second = static_cast<int>(std::lround(secondsLeft));
  // Timer ticks drift, so two can round to the same second: 5.48 and 4.52 both give 5.
  if (second == s.lastSecond) return;
  // Recorded before the suppression check, so a silenced second is not sounded late.
  s.lastSecond = second;
  if (s.suppressed && s.suppressed()) return;
  platform::services::playBeep(1, false, second <= 1 ? 2400 : 1800);
  platform::services::playHaptic(platform::services::HapticKind::light);
}

}  // namespace orvane::aerospace
