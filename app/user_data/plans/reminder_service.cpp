/*
 * Keeps the application's reminders and the notification id counter in one process-wide list,
 * stores both in the preferences, and switches a reminder's local notifications on and off.
 * Loading has to come first, because both save functions return without writing until it has run.
 * Switching a reminder cancels what it had scheduled, schedules again if it is turned on, then
 * saves the list and tells the listeners. Changes made directly through the service are neither
 * saved nor announced by it; that is left to the caller.
 */
#include "user_data/plans/reminder_service.h"

#include <algorithm>
#include <exception>

#include "base/date_time.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/local_notifications.h"
#include "user_data/plans/core/reminder_stored_form.h"
#include "user_data/plans/plan_reminder_rescheduling.h"
#include "user_data/plans/ports.h"

namespace orvane::user_data {

ReminderService& ReminderService::instance() {
  static ReminderService service;
  return service;
}

void ReminderService::load(std::int64_t lastNotificationId, const std::vector<std::string>& entries) {
  std::vector<Slot> kept;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const std::string& entry = entries[index];
    if (!isTimeReminderEntry(entry)) {
      // A slot with a null time marks an entry of another kind, whose text is written back
      // unchanged and in its place.
      kept.push_back({nullptr, entry});
      continue;
    }
    try {
      kept.push_back({std::make_shared<TimeReminder>(readTimeReminderEntry(entry)), {}});
    } catch (const ReminderEntryError& error) {
      // One damaged entry must not cost the user the others.
      platform::logLine("[reminders] stored reminder " + std::to_string(index) + " dropped: " + error.what());
    }
  }
  slots_ = std::move(kept);
  lastNotificationId_ = lastNotificationId;
  loaded_ = true;
}

// The vector is a copy but the records are shared, so editing one changes what the next save
// writes. Slots of other kinds are left out, so an index here need not match the stored position.
std::vector<std::shared_ptr<TimeReminder>> ReminderService::reminders() const {
  std::vector<std::shared_ptr<TimeReminder>> out;
  for (const Slot& slot : slots_) {
    if (slot.time) out.push_back(slot.time);
  }
  return out;
}

void ReminderService::append(std::shared_ptr<TimeReminder> reminder) {
  if (reminder) slots_.push_back({std::move(reminder), {}});
}

bool ReminderService::remove(const std::shared_ptr<TimeReminder>& reminder) {
  // Matches by pointer, not by content, so an equal copy is not found. The check of slot.time
  // keeps a null argument from matching a kept entry.
  const auto found =
      std::find_if(slots_.begin(), slots_.end(), [&](const Slot& slot) { return slot.time && slot.time == reminder; });
  if (found == slots_.end()) return false;
  slots_.erase(found);
  return true;
}

std::vector<std::string> ReminderService::remindersStoredForm() const {
  std::vector<std::string> entries;
  entries.reserve(slots_.size());
  for (const Slot& slot : slots_) entries.push_back(slot.time ? timeReminderEntry(*slot.time) : slot.keptEntry);
  return entries;
}

platform::ListenerHandle ReminderService::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void ReminderService::notifyListeners() { listeners_.notify(); }

// Listeners stay registered; only the list, the counter and the loaded flag go back.
void ReminderService::resetForTesting() {
  slots_.clear();
  lastNotificationId_ = 0;
  loaded_ = false;
}

void saveRemindersIfLoaded() {
  const ReminderService& service = ReminderService::instance();
  if (!service.loaded()) return;
  try {
    platform::Preferences::instance().setString(ReminderService::kRemindersKey,
                                                reminderListText(service.remindersStoredForm()));
  } catch (const std::exception& error) {
    platform::logLine(std::string("Failed to save reminders: ") + error.what());
  }
}

void saveLastNotificationIdIfLoaded() {
  const ReminderService& service = ReminderService::instance();
  if (!service.loaded()) return;
  try {
    platform::Preferences::instance().setInt(ReminderService::kLastNotificationIdKey, service.lastNotificationId());
  } catch (const std::exception& error) {
    platform::logLine(std::string("Failed to save the notification id: ") + error.what());
  }
}

namespace {

QCoro::Task<> cancelScheduled(TimeReminder& reminder) {
  // Emptying the record's list before the first await means a second call made meanwhile finds
  // nothing to cancel again.
  std::vector<ScheduledReminderNotification> scheduled = std::exchange(reminder.scheduled, {});
  for (const ScheduledReminderNotification& notification : scheduled) {
    try {
      QCoro::Task<> cancelling = platform::services::localNotifications().cancel(notification.id);
      co_await cancelling;
    } catch (const std::exception& error) {
      // The others are still cancelled; this one may yet fire.
      platform::logLine("[reminders] notification " + std::to_string(notification.id) +
                        " not cancelled: " + error.what());
    }
  }
}

QCoro::Task<> scheduleLeads(TimeReminder& reminder) {
  if (!reminder.year || !reminder.month || !reminder.day) {
    platform::logLine("[reminders] \"" + reminder.title + "\" has no date; nothing scheduled");
    co_return;
  }
  const PlanRemindersPort* port = planRemindersPort.filled() ? &planRemindersPort.get() : nullptr;
  if (port == nullptr || !port->scheduleReminderNotification) {
    platform::logLine("[reminders] local notifications are not available; nothing scheduled");
    co_return;
  }
  const base::DateTime at =
      base::DateTime::local(*reminder.year, *reminder.month, *reminder.day, reminder.hour, reminder.minute,
                            reminder.second);
  const std::string body = formatReminderTime(at);
  ReminderService& service = ReminderService::instance();
  for (const std::int64_t lead : reminder.leadOffsets) {
    // Leads are in seconds before the reminder: a lead of 900 on an 18:00 reminder gives 900000 ms
    // earlier, 17:45.
    const std::int64_t fireMs = at.millisecondsSinceEpoch() - lead * 1000;
    // The clock is read again for each lead because the awaits take time; a lead due exactly now
    // is skipped too.
    if (fireMs <= base::DateTime::now().millisecondsSinceEpoch()) continue;
    const std::int64_t id = service.lastNotificationId();
    // The counter moves on and is stored before the await, so scheduling that overlaps this one
    // does not take the same id.
    service.setLastNotificationId(nextNotificationId(id));
    saveLastNotificationIdIfLoaded();
    QCoro::Task<std::optional<std::int64_t>> scheduling = port->scheduleReminderNotification(
        id, reminder.title, body, base::DateTime::fromMillisecondsSinceEpoch(fireMs), std::string());
    const std::optional<std::int64_t> result = co_await scheduling;
    // Keeps the id the port returned, which is the one cancelling uses later; without a result
    // nothing is recorded.
    if (result) reminder.scheduled.push_back({fireMs, *result});
  }
}

}  // namespace

// The task holds a reference, so the reminder must outlive it. Cancelling comes first even when
// turning on, so enabling twice does not double the notifications. With leads of 3600 and 600 and
// the reminder 30 minutes away, only the second is scheduled.
QCoro::Task<> setReminderEnabled(TimeReminder& reminder, const QWidget* /*context*/, bool enabled) {
  QCoro::Task<> cancelling = cancelScheduled(reminder);
  co_await cancelling;
  reminder.enabled = enabled;
  if (enabled) {
    QCoro::Task<> scheduling = scheduleLeads(reminder);
    co_await scheduling;
    // A reminder with nothing ahead of it cannot ring.
    reminder.enabled = !reminder.scheduled.empty();
  }
  saveRemindersIfLoaded();
  ReminderService::instance().notifyListeners();
}

}  // namespace orvane::user_data
