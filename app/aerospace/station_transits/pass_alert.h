#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <string>

#include "aerospace/station_transits/core/pass_shot_plan.h"

namespace orvane::aerospace {

// The local reminder of the armed pass.
inline constexpr std::int64_t kPassAlertNotificationId = 918274;
inline constexpr const char* kPassAlertPayload = "station_pass";
// How long before the pass the reminder shows, seconds.
inline constexpr int kPassAlertReminderLeadSeconds = 120;

// Arms the alert of one pass (disarming any other first): publishes the key
// in armedPassNotifier, starts the 1 s countdown and, while the pass start
// less 2 minutes is still ahead, schedules the local reminder with `title`
// and `body`; then runs one countdown step.
QCoro::Task<> armPassAlert(PassShootKey key, std::string body, std::string title);
// Stops the pass's capture run, the countdown, and withdraws the armed key
// and its reminder.
QCoro::Task<> disarmPassAlert();

// Seconds from now to the armed pass's start; 0 when none is armed.
double secondsToArmedPass();
// One countdown step: disarms once the start lies more than 5 s plus the
// run's grace in the past; from 10 s to 0 s, unless a run sounds its own
// countdown, one cue per whole second (a long 1200 Hz tone at 0).
void tickPassAlertCountdown();

// The last second that sounded (−1 after arming or disarming) and whether the
// countdown runs.
int passAlertLastSecond();
bool passAlertTickerRunning();

}  // namespace orvane::aerospace
