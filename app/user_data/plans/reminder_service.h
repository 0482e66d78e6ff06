#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "user_data/plans/time_reminder.h"

class QWidget;

namespace orvane::user_data {

// The reminders of the application in one list, in the order they were
// added, and the counter of notification ids. Time reminders are kept as
// records the callers edit in place; entries of the other kinds are kept as
// stored, so saving never loses them. Loaded once from the preferences
// ("reminders", "lastNotificationId"); saving does nothing before that, so a
// half-started application never overwrites what is stored. UI loop only.
class ReminderService {
 public:
  static constexpr const char* kRemindersKey = "reminders";
  static constexpr const char* kLastNotificationIdKey = "lastNotificationId";

  static ReminderService& instance();

  // Takes the stored counter and entries (replacing the list). An entry that
  // does not read is dropped with a log line naming it.
  void load(std::int64_t lastNotificationId, const std::vector<std::string>& entries);
  bool loaded() const { return loaded_; }

  std::vector<std::shared_ptr<TimeReminder>> reminders() const;
  void append(std::shared_ptr<TimeReminder> reminder);
  // Takes the reminder out; false when it was not in the list.
  bool remove(const std::shared_ptr<TimeReminder>& reminder);

  // The list as stored: one text per reminder, in order ("T:" time reminders).
  std::vector<std::string> remindersStoredForm() const;

  std::int64_t lastNotificationId() const { return lastNotificationId_; }
  void setLastNotificationId(std::int64_t id) { lastNotificationId_ = id; }

  // Listeners are told after a change by whoever made it.
  platform::ListenerHandle addListener(std::function<void()> listener);
  void notifyListeners();

  // Back to the unloaded, empty state (tests of the process-wide service).
  void resetForTesting();

 private:
  ReminderService() = default;
  // One reminder of the list: a time reminder, or the stored text of another kind.
  struct Slot {
    std::shared_ptr<TimeReminder> time;
    std::string keptEntry;
  };
  std::vector<Slot> slots_;
  std::int64_t lastNotificationId_ = 0;
  bool loaded_ = false;
  platform::ListenerList<> listeners_;
};

// Stores "reminders" (the stored form as JSON text) once the service is
// loaded; a failure to write is logged.
void saveRemindersIfLoaded();

// Stores "lastNotificationId" once the service (and with it the counter) is
// loaded; a failure to write is logged.
void saveLastNotificationIdIfLoaded();

// Switches the reminder on or off. Off cancels its scheduled notifications
// and empties their list; on schedules a notification for each lead whose
// time is still to come (dated reminders only). Either way the reminders are
// stored and the listeners told. `context` is not needed on this platform.
QCoro::Task<> setReminderEnabled(TimeReminder& reminder, const QWidget* context, bool enabled);

}  // namespace orvane::user_data
