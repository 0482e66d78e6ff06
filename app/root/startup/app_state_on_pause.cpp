#include "root/startup/app_state_on_pause.h"

#include <exception>

#include "home/search/place_name_cache.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/plans/core/reminder_stored_form.h"
#include "user_data/plans/reminder_service.h"
#include "user_data/plans/working_session.h"

namespace orvane::root {

void handleAppLifecycleChange(platform::services::AppLifecycleState state) {
  using State = platform::services::AppLifecycleState;
  if (state != State::paused && state != State::hidden && state != State::detached) return;
  saveAppStateOnPause();
  platform::runDetached(saveSessionPlanOnPause());
}

void saveAppStateOnPause() {
  try {
    platform::Preferences& preferences = platform::Preferences::instance();
    if (home::PlaceNameCache::exists()) {
      preferences.setString(home::PlaceNameCache::kPreferenceKey, home::PlaceNameCache::placeNameCacheToJson().dump());
    }
    const user_data::ReminderService& service = user_data::ReminderService::instance();
    // Before the stored reminders are read in, the service's empty list
    // would overwrite them.
    if (service.loaded()) {
      preferences.setInt(user_data::ReminderService::kLastNotificationIdKey, service.lastNotificationId());
      preferences.setString(user_data::ReminderService::kRemindersKey,
                            user_data::reminderListText(service.remindersStoredForm()));
    }
    preferences.flush();
  } catch (const std::exception& error) {
    platform::logLine(std::string("Failed to save preferences: ") + error.what());
  }
}

QCoro::Task<> saveSessionPlanOnPause() {
  try {
    QCoro::Task<> saving = user_data::saveWorkingSession();
    co_await saving;
  } catch (const std::exception& error) {
    platform::logLine(std::string("Failed to save the session plan: ") + error.what());
  }
}

}  // namespace orvane::root
