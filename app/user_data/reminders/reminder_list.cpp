/*
 * Holds the process-wide list of reminders and decides when it is written out. Entry texts come in
 * through load, and each add or remove then passes the whole list to an installed hook before
 * listeners are told. Both the hook and a completed load are needed before anything is saved, so
 * start-up has to provide them first. Entries that could not be decoded travel along as raw text.
 */
#include "user_data/reminders/reminder_list.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

std::function<void(const ReminderList&)>& storeHook() {
  static std::function<void(const ReminderList&)> hook;
  return hook;
}

}  // namespace

ReminderList& ReminderList::instance() {
  static ReminderList list;
  return list;
}

void ReminderList::load(const std::vector<std::string>& entries) {
  // Both results are built aside and moved in at the end, so an exception other than
  // ReminderEntryError leaves the current list as it was. No listener is told.
  std::vector<std::shared_ptr<Reminder>> read;
  std::vector<std::string> unread;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    try {
      read.push_back(decodeReminderEntry(entries[index]));
    } catch (const ReminderEntryError& error) {
      platform::logLine("Failed to load preferences: stored reminder " + std::to_string(index) + ": " + error.what());
      unread.push_back(entries[index]);
    }
  }
  reminders_ = std::move(read);
  unreadEntries_ = std::move(unread);
  loaded_ = true;
}

bool ReminderList::contains(const Reminder* reminder) const {
  return std::any_of(reminders_.begin(), reminders_.end(), [&](const auto& item) { return item.get() == reminder; });
}

void ReminderList::add(std::shared_ptr<Reminder> reminder) {
  if (!reminder) return;
  reminders_.push_back(std::move(reminder));
  saveRemindersIfLoaded();
  notifyChanged();
}

bool ReminderList::remove(const Reminder* reminder) {
  const auto found =
      std::find_if(reminders_.begin(), reminders_.end(), [&](const auto& item) { return item.get() == reminder; });
  if (found == reminders_.end()) return false;
  // This drops the list's share of ownership, so a caller that goes on using the reminder must
  // hold its own pointer.
  reminders_.erase(found);
  saveRemindersIfLoaded();
  notifyChanged();
  return true;
}

void ReminderList::clear() {
  reminders_.clear();
  unreadEntries_.clear();
}

std::shared_ptr<TimeReminder> ReminderList::findPlanTimeReminder(const std::string& sid) const {
  for (const auto& reminder : reminders_) {
    auto time = std::dynamic_pointer_cast<TimeReminder>(reminder);
    // The cast lets interval reminders through as well, so the kind is compared too. A reminder
    // without a plan never matches, not even an empty sid.
    if (time && time->kind() == ReminderKind::time && time->linkedPlanSid == sid) return time;
  }
  return nullptr;
}

bool ReminderList::isLinkedToAnyOf(const std::set<std::string>& sids, const Reminder& reminder) {
  // The kind must be checked first, because the static_cast below verifies nothing.
  if (reminder.kind() != ReminderKind::time) return false;
  const auto& time = static_cast<const TimeReminder&>(reminder);
  return time.linkedPlanSid && sids.contains(*time.linkedPlanSid);
}

std::vector<std::string> ReminderList::reminderEntries() const {
  std::vector<std::string> entries;
  entries.reserve(reminders_.size() + unreadEntries_.size());
  for (const auto& reminder : reminders_) entries.push_back(encodeReminderEntry(*reminder));
  // Unreadable entries move to the end on saving: stored A, bad, C is written back as A, C, bad.
  entries.insert(entries.end(), unreadEntries_.begin(), unreadEntries_.end());
  return entries;
}

void ReminderList::resetForTesting() {
  reminders_.clear();
  unreadEntries_.clear();
  loaded_ = false;
}

void setReminderStoreHook(std::function<void(const ReminderList&)> hook) { storeHook() = std::move(hook); }

void saveRemindersIfLoaded() {
  const ReminderList& list = ReminderList::instance();
  if (!list.loaded() || !storeHook()) return;
  storeHook()(list);
}

void storeReminders(const ReminderList& list) {
  // A failed write is only logged, so the change in memory stands and the caller goes on to
  // notify.
  try {
    platform::Preferences::instance().setString(ReminderList::kRemindersKey, reminderListText(list.reminderEntries()));
  } catch (const std::exception& error) {
    platform::logLine(std::string("Failed to save reminders: ") + error.what());
  }
}

}  // namespace orvane::user_data
