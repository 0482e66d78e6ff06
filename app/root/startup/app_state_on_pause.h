#pragma once

#include <qcoro/qcorotask.h>

#include "platform/services/app_lifecycle.h"

namespace orvane::root {

// When the application is paused, hidden or detached: stores the app state
// at once and starts storing the session plan without waiting for it.
void handleAppLifecycleChange(platform::services::AppLifecycleState state);

// Stores the place-name cache ("regions_v2", when it exists), the
// notification id counter ("lastNotificationId") and the reminders
// ("reminders"); a failure is logged as "Failed to save preferences: ".
void saveAppStateOnPause();

// user_data::saveWorkingSession, its failure logged.
QCoro::Task<> saveSessionPlanOnPause();

}  // namespace orvane::root
