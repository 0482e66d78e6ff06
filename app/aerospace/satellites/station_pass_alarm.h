#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The notification of the armed pass.
inline constexpr std::int64_t kStationPassNotificationId = 918274;
inline constexpr const char* kStationPassNotificationPayload = "station_pass";
// How long before the pass the reminder shows, seconds.
inline constexpr int kStationPassReminderLeadSeconds = 120;

// The pass an alarm is armed for: its object and the start of its visible part.
struct ArmedStationPass {
  std::string objectName;
  base::DateTime start;  // UTC
  friend bool operator==(const ArmedStationPass&, const ArmedStationPass&) = default;
};

// The armed pass, or none; views listen to it. One alarm for the process.
platform::ValueNotifier<std::optional<ArmedStationPass>>& armedStationPass();
// The last whole second announced by the countdown; −2 when none.
int lastCountdownSecond();
// Whether the one-second countdown ticker runs.
bool stationPassCountdownRunning();

// Disarms any armed pass, then arms `pass`: publishes it, starts the
// one-second countdown and, when the reminder time (start − 120 s) has not
// passed, schedules the local reminder with `title` and `body`.
QCoro::Task<> armStationPassAlarm(ArmedStationPass pass, std::string title, std::string body);
// Stops a registered capture run and the countdown, and withdraws the armed
// pass and its reminder; nothing when no pass is armed.
QCoro::Task<> disarmStationPassAlarm();

// One countdown step: disarms once the start lies more than max(10 s, the
// registered pass length) in the past; from 10.5 s before the start to 0.5 s
// after it, announces each new rounded second once with a tone (1800 Hz, or
// 2400 Hz for the last second and the start) and a haptic tick, unless the
// registered suppression check answers true.
void stationPassCountdownTick();

// Registrations of the pass shoot page: the armed pass's length (seconds),
// the check that silences the countdown, and the stop of a running station
// transit capture run (forgotten once called).
void setStationPassLengthSeconds(double seconds);
void setStationPassCountdownSuppression(std::function<bool()> suppressed);
void setStationTransitCaptureRunStopper(std::function<void()> stop);

// The clock of the alarm (the synchronised now unless a test sets another).
void setStationPassAlarmClock(std::function<base::DateTime()> clock);

}  // namespace orvane::aerospace
