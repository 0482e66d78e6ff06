/*
 * Keeps one armed transit target for the whole process and counts down to it with sounds, haptics
 * and a notification. Arming always disarms first, so at most one target, ticker and notification
 * belong to it at a time. The ticker calls transitAlertTick about once a second, and the tick
 * derives the remaining time afresh from the clock, so late ticks do not add up to drift.
 */
#include "aerospace/station_transits/armed_transit_alerts.h"

#include <cmath>

#include "aerospace/station_transits/core/transit_capture_timing.h"
#include "aerospace/station_transits/transit_capture_engine.h"
#include "platform/services/beep_player.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"
#include "user_data/reminders/reminder_scheduling.h"

namespace orvane::aerospace {
namespace {

using AnimationClock = platform::ui::AnimationClock;
using platform::services::HapticKind;

struct AlertState {
  platform::ValueNotifier<std::optional<TransitCaptureTarget>> armed;
  int lastSecond = -1;
  std::optional<platform::ListenerHandle> ticker;
  TransitAlertEngineHooks hooks;
};

AlertState& state() {
  static AlertState s;
  return s;
}

// The 1 s ticker, re-armed after each run until it is reset.
void scheduleAlertTicker() {
  state().ticker = AnimationClock::current().callAfter(std::chrono::seconds(1), [] {
    transitAlertTick();
    if (state().ticker) scheduleAlertTicker();
  });
}

}  // namespace

platform::ValueNotifier<std::optional<TransitCaptureTarget>>& armedTransitTarget() { return state().armed; }
int lastAlertSecond() { return state().lastSecond; }
bool transitAlertTickerRunning() { return state().ticker.has_value(); }
TransitAlertEngineHooks& transitAlertEngineHooks() { return state().hooks; }

QCoro::Task<> armTransitAlerts(TransitCaptureTarget target, std::string body, std::string title) {
  co_await disarmTransitAlerts();
  AlertState& s = state();
  // Read before the move on the next line, which leaves the target's contents unspecified.
  const base::DateTime transit = target.transitTime;
  s.armed.setValue(std::move(target));
  s.lastSecond = -1;
  scheduleAlertTicker();
  const base::DateTime at = transit.subtract(base::Duration::seconds(kStationTransitReminderLeadSeconds)).toLocal();
  if (at.isAfter(transitCaptureNow())) {
    // A failure is logged by the scheduling; the countdown still runs.
    co_await user_data::scheduleReminderNotification(kStationTransitNotificationId, std::move(title), std::move(body),
                                                     at, {}, kStationTransitNotificationChannel);
  }
  // Sounds at once for a target armed inside the last seconds, instead of waiting for the ticker's
  // first run.
  transitAlertTick();
}

QCoro::Task<> disarmTransitAlerts() {
  AlertState& s = state();
  if (s.hooks.disarm) s.hooks.disarm();
  s.ticker.reset();
  s.lastSecond = -1;
  // The target is withdrawn before the await, so listeners do not wait for the cancellation. With
  // nothing armed, no cancellation is requested.
  if (s.armed.value()) {
    s.armed.setValue(std::nullopt);
    co_await user_data::cancelNotification(kStationTransitNotificationId);
  }
}

std::optional<double> secondsToArmedTransit() {
  const std::optional<TransitCaptureTarget>& armed = state().armed.value();
  if (!armed) return std::nullopt;
  return secondsBetween(transitCaptureNow(), armed->transitTime);
}

void transitAlertTick() {
  AlertState& s = state();
  const std::optional<double> a = secondsToArmedTransit();
  if (!a || *a > 10.5 || *a <= -0.5) return;
  // Tested before lastSecond is written, so a second left to the engine is not marked as sounded
  // here.
  if (s.hooks.isArmedCaptureEngineRunning && s.hooks.isArmedCaptureEngineRunning()) return;
  // Rounds to the nearest second: 3.4 gives 3 and -0.3 gives 0. The bounds above keep the result
  // at 0 or more, so the reset value -1 never equals a real second.
  const int second = static_cast<int>(std::lround(*a));
  if (second == s.lastSecond) return;
  s.lastSecond = second;
  if (second < 1) {
    platform::services::playBeep(1, true, 1200, 1.0);
    platform::services::playHaptic(HapticKind::success);
  } else {
    platform::services::playBeep(1, false, 900, 1.0);
    platform::services::playHaptic(HapticKind::light);
  }
}

}  // namespace orvane::aerospace
