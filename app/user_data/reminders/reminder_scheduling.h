#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "user_data/reminders/reminder.h"

class QWidget;

namespace orvane::user_data {

// The largest notification id; the id after it is 0.
inline constexpr std::int64_t kMaxNotificationId = 2147483647;

// The notification id counter, stored as "lastNotificationId". Loading it
// (start-up) is what allows it to be stored.
inline constexpr const char* kLastNotificationIdKey = "lastNotificationId";
void loadNotificationIdCounter(std::int64_t next);
std::int64_t notificationIdCounter();
// The counter's value, the counter advanced (0 after kMaxNotificationId) and stored.
std::int64_t nextNotificationId();
// Writes the counter once it is loaded; a failure is logged as
// "Failed to save notification id: " and the error.
void saveLastNotificationIdIfLoaded();
void resetNotificationIdCounterForTesting();

// The reason of the last failed or empty scheduling, one text for the whole
// application; present when not blank after trimming.
const std::string& lastSchedulingDetail();
void setLastSchedulingDetail(std::string detail);
bool schedulingDetailPresent();
// Reads the detail and clears the slot.
std::string takeSchedulingDetail();

// Schedules one local notification at the time (device zone) through the
// platform's service: the id, or none when it failed (the error becomes the
// detail and is logged as "Failed to schedule android reminder: "). A success
// clears the detail. The group key only matters on HarmonyOS.
QCoro::Task<std::optional<std::int64_t>> scheduleReminderNotification(std::int64_t id, std::string title,
                                                                      std::string body, base::DateTime time,
                                                                      std::string payload = {},
                                                                      std::string groupKey = {});

// Withdraws a scheduled local notification.
QCoro::Task<> cancelNotification(std::int64_t id);

// The next occurrence of a sky event today or tomorrow, or none; installed by
// start-up (none until then).
using UpcomingEventFinder = std::function<QCoro::Task<std::optional<base::DateTime>>(EventType type)>;
void setUpcomingEventFinder(UpcomingEventFinder finder);

// Switches a reminder on (asks the permission, schedules its next
// notifications) or off (cancels them, clears times); stores the reminders
// and notifies either way. Answers the new enabled state when enabling, true
// when disabling. `context` gives the texts when shown (else the interface
// language's).
QCoro::Task<bool> setReminderEnabled(std::shared_ptr<Reminder> reminder, const QWidget* context, bool enable);

// Replaces the reminder's times with the notifications of its next
// occurrence; whether any was scheduled. A flare reminder schedules nothing.
QCoro::Task<bool> scheduleNext(std::shared_ptr<Reminder> reminder, const QWidget* context);

// One notification per lead before the occurrence (lead 0 at it), skipping
// leads whose time is not after now; the entries, ascending. An empty lead
// list gains the lead 0.
QCoro::Task<nlohmann::ordered_json> scheduleAtLeadTimes(const QWidget* context, ReminderLeadList& leads,
                                                        std::string name, base::DateTime occurrence);

// setReminderEnabled, then tells the user while `context` is shown: the next
// times (or that it started) after switching on, why it failed otherwise.
QCoro::Task<> applyReminderSwitch(std::shared_ptr<Reminder> reminder, QWidget* context, bool enable);

// Switches off and removes every time reminder linked to one of the plans;
// stores the reminders when any was removed.
QCoro::Task<> deleteRemindersOfPlans(std::vector<std::string> planSids);

// Whether an enabled reminder has nothing left to ring: every notification
// it scheduled lies before the reminder clock's now (a tide: the tide has
// passed). A flare reminder never lapses.
bool reminderHasLapsed(const Reminder& reminder);

// At start-up, after the stored reminders are read: switches off every
// enabled reminder that has lapsed, then stores the list and notifies.
QCoro::Task<> switchOffLapsedReminders();

// The confirmation text of a reminder switched on: the "Next reminder(s)"
// heading and times, else the started message (empty for a tide).
struct EnabledConfirmation {
  std::string heading{};  // empty for the one-line form
  std::string text{};
};
EnabledConfirmation enabledConfirmation(const QWidget* context, const Reminder& reminder);

}  // namespace orvane::user_data
