/*
 * Moves a plan's reminders to a new plan time and writes the text of their notifications.
 * Rescheduling works through the reminders port: it collects the plan's reminders, switches each
 * off, rewrites its date and time, and schedules fresh notifications if it was on. The text is
 * made once per run from the interface language's messages, with English and then the bare time as
 * fallbacks.
 */
#include "user_data/plans/plan_reminder_rescheduling.h"

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "common/format/date_formatters.h"
#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/plans/ports.h"

namespace orvane::user_data {
namespace {

constexpr const char* kShotTimeKey = "sky_reminder_shot_time";

// A null set of messages or a failing lookup gives no text, which lets formatReminderTime try its
// next choice.
std::optional<std::string> shotTimeMessage(const common::AppLocalizations* messages, const std::string& timeText) {
  if (!messages) return std::nullopt;
  try {
    return messages->formatMessage(kShotTimeKey, {{"time", timeText}});
  } catch (const std::exception& error) {
    platform::logLine("[reminders] no \"" + std::string(kShotTimeKey) + "\" in " + messages->localeName() + ": " +
                      error.what());
    return std::nullopt;
  }
}

// An unset getter and one that throws both end as null, so missing translations cannot stop a
// rescheduling.
std::shared_ptr<const common::AppLocalizations> messagesFrom(
    const std::function<std::shared_ptr<const common::AppLocalizations>()>& getter) {
  if (!getter) return nullptr;
  try {
    return getter();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[reminders] messages not available: ") + error.what());
    return nullptr;
  }
}

}  // namespace

// Id 41 is followed by 42, and 2147483647 by 0, so ids stay within a signed 32-bit integer.
std::int64_t nextNotificationId(std::int64_t id) { return id >= kMaxNotificationId ? 0 : id + 1; }

std::string formatReminderTime(const base::DateTime& planTime, const common::AppLocalizations* current,
                               const common::AppLocalizations* english) {
  const base::DateTime local = planTime.toLocal();
  // Dates and clocks in the interface language's patterns; without its
  // messages, in the platform's.
  const std::string localeName = current ? current->localeName() : std::string();
  const common::FormatContext context{.localeName = localeName,
                                      .alwaysUse24HourFormat = common::platformUses24HourClock(localeName)};
  const std::string timeText = common::formatDateTime(context, local);
  if (auto body = shotTimeMessage(current, timeText)) return *body;
  if (auto body = shotTimeMessage(english, timeText)) return *body;
  return timeText;
}

// The shared pointers are held in locals so that the raw pointers passed on stay valid for the
// whole call.
std::string formatReminderTime(const base::DateTime& planTime) {
  const PlanRemindersPort& port = planRemindersPort.get();
  const auto current = messagesFrom(port.interfaceMessages);
  const auto english = messagesFrom(port.englishMessages);
  return formatReminderTime(planTime, current.get(), english.get());
}

QCoro::Task<> reschedulePlanReminders(std::string planId, base::DateTime planTime) {
  // A copy: the port may be filled anew while this runs.
  const PlanRemindersPort port = planRemindersPort.get();
  if (!port.reminders || !port.switchOffReminder || !port.scheduleReminderNotification ||
      !port.lastNotificationId || !port.setLastNotificationId) {
    platform::logLine("[reminders] the reminder service is not available; plan " + planId + " keeps no reminders");
    co_return;
  }
  // Holds shared ownership, so a reminder removed from the port's list during a wait stays alive
  // until this run ends.
  std::vector<std::shared_ptr<TimeReminder>> ofPlan;
  for (auto& reminder : port.reminders()) {
    if (reminder && reminder->planId == planId) ofPlan.push_back(reminder);
  }
  const base::DateTime local = planTime.toLocal();
  const std::string body = formatReminderTime(planTime);
  for (const std::shared_ptr<TimeReminder>& reminder : ofPlan) {
    // Must be read before the switch-off, after which the flag no longer tells whether new
    // notifications are wanted.
    const bool wasEnabled = reminder->enabled;
    co_await port.switchOffReminder(*reminder);
    reminder->year = local.year();
    reminder->month = local.month();
    reminder->day = local.day();
    reminder->hour = local.hour();
    reminder->minute = local.minute();
    reminder->second = local.second();
    if (wasEnabled) {
      for (const std::int64_t offset : reminder->leadOffsets) {
        // For a plan at 18:00, an offset of 3600 seconds fires at 17:00 and one of 600 at 17:50.
        // When this runs at 17:30, the first is skipped and the second scheduled; a fire time
        // equal to now is skipped too.
        const base::DateTime fireAt = planTime.subtract(base::Duration::seconds(offset));
        if (!fireAt.isAfter(base::DateTime::now())) continue;
        const std::int64_t id = port.lastNotificationId();
        // The stored id is used as it is and its successor stored before the wait: from 41, this
        // notification gets 41 and 42 is kept. Another run that starts during the wait therefore
        // draws a different id. A failed scheduling still uses up its number.
        port.setLastNotificationId(nextNotificationId(id));
        if (port.saveLastNotificationIdIfLoaded) port.saveLastNotificationIdIfLoaded();
        auto scheduling = port.scheduleReminderNotification(id, reminder->title, body, fireAt, std::string());
        const std::optional<std::int64_t> scheduled = co_await std::move(scheduling);
        // A notification that could not be scheduled is left out; the others stay.
        if (scheduled) reminder->scheduled.push_back({.dateTimeMs = fireAt.millisecondsSinceEpoch(), .id = *scheduled});
      }
    }
    // A reminder that was on but has nothing scheduled, for example because all its fire times
    // have passed, ends switched off.
    reminder->enabled = !reminder->scheduled.empty();
    if (port.notifyReminderListeners) port.notifyReminderListeners();
    // Saving after each reminder runs on its own, so the loop does not wait for it and progress is
    // kept if a later reminder fails.
    if (port.saveRemindersIfLoaded) platform::runDetached(port.saveRemindersIfLoaded());
  }
  // This last save is awaited, so the caller resumes only once the final state has been handed to
  // storage. A plan without reminders saves nothing.
  if (!ofPlan.empty() && port.saveRemindersIfLoaded) co_await port.saveRemindersIfLoaded();
}

}  // namespace orvane::user_data
