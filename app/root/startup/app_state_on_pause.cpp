#include "root/startup/app_state_on_pause.h"

#include <exception>

#include "home/search/place_name_cache.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/plans/working_session.h"
#include "user_data/reminders/core/reminder_stored_form.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"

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
    const user_data::ReminderList& reminders = user_data::ReminderList::instance();
    // Before the stored reminders are read in, the empty list would
    // overwrite them.
    if (reminders.loaded()) {
      preferences.setInt(user_data::kLastNotificationIdKey, user_data::notificationIdCounter());
      preferences.setString(user_data::ReminderList::kRemindersKey,
                            user_data::reminderListText(reminders.reminderEntries()));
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
