#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "user_data/reminders/reminder.h"
#include "user_data/reminders/reminder_list.h"

class QWidget;

namespace orvane::user_data {

// Pushes the editor page as a full-screen route (200 ms) and waits for it;
// only after an addition the new reminder is switched on.
QCoro::Task<> confirmReminderEditor(QWidget* context, std::shared_ptr<Reminder> reminder, QWidget* page);

// A new event reminder (Sunset when no type is given) in its editor.
QCoro::Task<> openEventReminderEditor(QWidget* context, ReminderList& list, std::optional<EventType> type);
// A new time reminder at the reminder clock's hour and minute.
QCoro::Task<> openTimeReminderEditor(QWidget* context, ReminderList& list);
// A new interval reminder of the duration, count 10.
QCoro::Task<> openIntervalReminderEditor(QWidget* context, ReminderList& list, base::Duration interval);
// The editor of a stored reminder by its kind; nothing for flare and tide.
QCoro::Task<> openReminderEditor(QWidget* context, ReminderList& list, std::shared_ptr<Reminder> reminder);
// Switches the reminder off (its notifications cancelled, not awaited) and
// takes it out of the list.
void removeReminder(QWidget* context, ReminderList& list, std::shared_ptr<Reminder> reminder);

// The time reminder of a saved plan or shot: its stored one in Edit mode,
// else a new one at the plan's time (leads [0], linked to the sid) to add.
QCoro::Task<> openPlanTimeReminderEditor(QWidget* context, std::string sid, base::DateTime time, std::string title);

}  // namespace orvane::user_data
