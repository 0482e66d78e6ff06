/*
 * Moves the time reminders linked to a plan to the plan's new local date and time, one after
 * another, keeping each one's on or off state.
 */
#include "user_data/reminders/plan_reminder_rescheduling.h"

#include <memory>
#include <vector>

#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"

namespace orvane::user_data {

QCoro::Task<> reschedulePlanReminders(std::string planSid, base::DateTime planTime) {
  // Collected before the first wait, because the list could change while this task is suspended;
  // the shared pointers keep the reminders alive.
  std::vector<std::shared_ptr<TimeReminder>> ofPlan;
  for (const std::shared_ptr<Reminder>& reminder : ReminderList::instance().reminders()) {
    if (reminder->kind() != ReminderKind::time) continue;
    auto time = std::static_pointer_cast<TimeReminder>(reminder);
    if (time->linkedPlanSid == planSid) ofPlan.push_back(std::move(time));
  }
  const base::DateTime local = planTime.toLocal();
  for (const std::shared_ptr<TimeReminder>& reminder : ofPlan) {
    // Remembered before switching off, which would otherwise hide whether to switch on again.
    const bool wasEnabled = reminder->enabled;
    QCoro::Task<bool> switchingOff = setReminderEnabled(reminder, nullptr, false);
    co_await switchingOff;
    reminder->dateYear = static_cast<int>(local.year());
    reminder->dateMonth = local.month();
    reminder->dateDay = local.day();
    reminder->hour = local.hour();
    reminder->minute = local.minute();
    reminder->second = local.second();
    if (wasEnabled) {
      QCoro::Task<bool> switchingOn = setReminderEnabled(reminder, nullptr, true);
      co_await switchingOn;
    } else {
      // No second switch happens on this path, so the new time is saved and announced here.
      saveRemindersIfLoaded();
      reminder->notifyChanged();
    }
  }
}

}  // namespace orvane::user_data
