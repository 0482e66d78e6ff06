#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "user_data/reminders/reminder.h"

namespace orvane::user_data {

// The application's reminders in insertion order, stored as the preference
// "reminders" (one entry text per reminder). Loaded once at start-up; an
// entry that does not read is logged and kept as it was stored, so saving
// writes it back instead of losing it. Saving does nothing before the load,
// so a half-started application never overwrites what is stored. UI loop.
class ReminderList : public common::CoalescedNotifier {
 public:
  static constexpr const char* kRemindersKey = "reminders";

  static ReminderList& instance();

  // Replaces the list by the reminders of the stored entries.
  void load(const std::vector<std::string>& entries);
  bool loaded() const { return loaded_; }

  const std::vector<std::shared_ptr<Reminder>>& reminders() const { return reminders_; }
  bool contains(const Reminder* reminder) const;
  // Appends, stores and notifies.
  void add(std::shared_ptr<Reminder> reminder);
  // Takes the reminder out; only when it was there: stores, notifies, true.
  bool remove(const Reminder* reminder);
  // Empties the list, unreadable stored entries included (store and notify
  // are the caller's).
  void clear();

  // The first time reminder linked to the plan, or null.
  std::shared_ptr<TimeReminder> findPlanTimeReminder(const std::string& sid) const;
  // Whether the reminder is a time reminder linked to one of the plans.
  static bool isLinkedToAnyOf(const std::set<std::string>& sids, const Reminder& reminder);

  // The entry texts of the list in order (the kept unreadable ones after).
  std::vector<std::string> reminderEntries() const;

  // Back to the unloaded, empty state (tests of the process-wide list).
  void resetForTesting();

 private:
  ReminderList() = default;
  std::vector<std::shared_ptr<Reminder>> reminders_;
  std::vector<std::string> unreadEntries_;
  bool loaded_ = false;
};

// The store of the reminder list that start-up installs (storeReminders);
// before that saving does nothing.
void setReminderStoreHook(std::function<void(const ReminderList&)> hook);

// Stores the list through the hook once it is loaded.
void saveRemindersIfLoaded();

// Writes the preference "reminders" with the list's entries; a failure is
// logged as "Failed to save reminders: " and the error.
void storeReminders(const ReminderList& list);

}  // namespace orvane::user_data
