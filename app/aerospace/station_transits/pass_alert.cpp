/*
 * Keeps at most one pass armed: arming disarms the previous one, publishes the new key, starts a
 * one-second ticker and schedules a reminder, and the ticker sounds the final countdown. The shoot
 * run's slots can mute that countdown or delay the automatic disarm.
 */
#include "aerospace/station_transits/pass_alert.h"

#include <cmath>
#include <optional>

#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "platform/core/async.h"
#include "platform/services/beep_player.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"
#include "user_data/reminders/reminder_scheduling.h"

namespace orvane::aerospace {
namespace {

using Clock = platform::ui::AnimationClock;

struct AlertState {
  std::optional<platform::ListenerHandle> ticker;
  // -1 means nothing has sounded yet; it matches no second that is sounded, as those are never
  // negative.
  int lastSecond = -1;
};

AlertState& state() {
  static AlertState s;
  return s;
}

void startTicker() {
  state().ticker = Clock::current().callAfter(std::chrono::seconds(1), [] {
    if (!state().ticker) return;
    // Rearmed before the tick, so a disarm started by the tick clears the new handle instead of
    // being undone.
    startTicker();
    tickPassAlertCountdown();
  });
}

}  // namespace

int passAlertLastSecond() { return state().lastSecond; }
bool passAlertTickerRunning() { return state().ticker.has_value(); }

QCoro::Task<> armPassAlert(PassShootKey key, std::string body, std::string title) {
  co_await disarmPassAlert();
  const base::DateTime reminder =
      key.start.subtract(base::Duration::seconds(kPassAlertReminderLeadSeconds)).toLocal();
  armedPassNotifier().setValue(std::move(key));
  state().lastSecond = -1;
  startTicker();
  // When the lead time has already begun, only the countdown remains.
  if (reminder.isAfter(passShootNow())) {
    // A failure is logged by the scheduling and leaves the alert armed.
    co_await user_data::scheduleReminderNotification(kPassAlertNotificationId, std::move(title), std::move(body),
                                                     reminder, kPassAlertPayload);
  }
  // Ticks at once, so a pass about to start need not wait a second for its first beep.
  tickPassAlertCountdown();
}

QCoro::Task<> disarmPassAlert() {
  if (const auto& stop = passShootRunSlots().stop) stop();
  state().ticker.reset();
  state().lastSecond = -1;
  if (armedPassNotifier().value()) {
    armedPassNotifier().setValue(std::nullopt);
    co_await user_data::cancelNotification(kPassAlertNotificationId);
  }
}

double secondsToArmedPass() {
  const auto& armed = armedPassNotifier().value();
  if (!armed) return 0;
  return static_cast<double>(armed->start.difference(passShootNow()).inMilliseconds()) / 1000.0;
}

void tickPassAlertCountdown() {
  if (!armedPassNotifier().value()) return;
  const double v = secondsToArmedPass();
  const auto& grace = passShootRunSlots().graceSeconds;
  // With a grace of 20 s the alert disarms itself once the start is more than 25 s past.
  if (v < -(5 + (grace ? grace() : 0.0))) {
    platform::runDetached(disarmPassAlert());
    return;
  }
  const auto& active = passShootRunSlots().active;
  if (v > 10.5 || v <= -0.5 || (active && active())) return;
  const int s = static_cast<int>(std::lround(v));
  // 3.4 and 2.6 both round to 3, which sounds once.
  if (s == state().lastSecond) return;
  state().lastSecond = s;
  if (s <= 0) {
    platform::services::playBeep(1, true, 1200);
    platform::services::playHaptic(platform::services::HapticKind::success);
  } else {
    platform::services::playBeep(1, false, 900);
    platform::services::playHaptic(platform::services::HapticKind::light);
  }
}

}  // namespace orvane::aerospace
