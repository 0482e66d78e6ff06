#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "aerospace/station_transits/core/transit_capture_target.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The transit alert notification: its id and channel.
inline constexpr std::int64_t kStationTransitNotificationId = 918273;
inline constexpr const char* kStationTransitNotificationChannel = "station_transit";
// How long before the transit the notification shows.
inline constexpr int kStationTransitReminderLeadSeconds = 120;

// The target whose alerts are armed, or none; views listen to it.
platform::ValueNotifier<std::optional<TransitCaptureTarget>>& armedTransitTarget();
// The last whole second the alert countdown sounded; −1 after arming and disarming.
int lastAlertSecond();
// Whether the 1 s alert ticker runs.
bool transitAlertTickerRunning();

// The two slots the capture engine's sync fills: the disarm hook (disposes
// the armed engine) and whether an armed engine exists. Empty until the
// first sync.
struct TransitAlertEngineHooks {
  std::function<void()> disarm;
  std::function<bool()> isArmedCaptureEngineRunning;
};
TransitAlertEngineHooks& transitAlertEngineHooks();

// Disarms, then arms `target`: publishes it, starts the 1 s alert ticker and,
// when the transit is more than 120 s away, schedules the local notification
// 918273 on "station_transit" with `title` and `body` at transit − 120 s; then
// one tick.
QCoro::Task<> armTransitAlerts(TransitCaptureTarget target, std::string body, std::string title);
// Runs the disarm hook, stops the ticker and, when a target is armed,
// withdraws it and cancels its notification.
QCoro::Task<> disarmTransitAlerts();

// (armed transit − now) in whole milliseconds / 1000; none while nothing is armed.
std::optional<double> secondsToArmedTransit();

// One alert step: from 10.5 s before the transit to 0.5 s after it, each new
// rounded second once, unless an armed engine sounds its own countdown: a
// 900 Hz beep and a light haptic down to 1, then at 0 a long 1200 Hz beep and
// the success haptic.
void transitAlertTick();

}  // namespace orvane::aerospace
