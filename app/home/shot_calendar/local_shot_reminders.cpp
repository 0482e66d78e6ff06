#include "home/shot_calendar/local_shot_reminders.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <exception>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/shot_calendar/reminder_notification_scheduler.h"
#include "platform/core/log.h"
#include "user_data/plans/ports.h"

namespace orvane::home {
namespace {

constexpr std::int64_t kLargestNotificationId = 2147483647;

const user_data::PlanRemindersPort* remindersPort() {
  return user_data::planRemindersPort.filled() ? &user_data::planRemindersPort.get() : nullptr;
}

QCoro::Task<> saveRemindersIfLoaded() {
  const user_data::PlanRemindersPort* port = remindersPort();
  if (port == nullptr || !port->saveRemindersIfLoaded) co_return;
  QCoro::Task<> saving = port->saveRemindersIfLoaded();
  co_await saving;
}

void notifyListeners() {
  const user_data::PlanRemindersPort* port = remindersPort();
  if (port != nullptr && port->notifyReminderListeners) port->notifyReminderListeners();
}

QCoro::Task<bool> ensureReminderPermission() {
  const user_data::PlanRemindersPort* port = remindersPort();
  // Without a permission step the platform needs none.
  if (port == nullptr || !port->ensureReminderPermission) co_return true;
  QCoro::Task<bool> asking = port->ensureReminderPermission();
  co_return co_await asking;
}

std::vector<std::chrono::seconds> withoutDuplicates(const std::vector<std::chrono::seconds>& leads) {
  std::vector<std::chrono::seconds> out;
  for (const std::chrono::seconds lead : leads) {
    if (std::find(out.begin(), out.end(), lead) == out.end()) out.push_back(lead);
  }
  return out;
}

std::string shotTimeText(const QWidget* context, const base::DateTime& localStart) {
  return common::formatDateTime(common::formatContextOf(context), localStart);
}

}  // namespace

std::shared_ptr<user_data::TimeReminder> timeReminderForPlan(const std::string& planId) {
  const user_data::PlanRemindersPort* port = remindersPort();
  if (port == nullptr || !port->reminders) return nullptr;
  for (const std::shared_ptr<user_data::TimeReminder>& reminder : port->reminders()) {
    if (reminder != nullptr && reminder->planId == planId) return reminder;
  }
  return nullptr;
}

user_data::TimeReminder newShotTimeReminder(const ShotReminderEntry& entry, std::chrono::seconds firstLead) {
  const base::DateTime local = entry.start.toLocal();
  user_data::TimeReminder reminder;
  reminder.planId = entry.planId;
  reminder.title = entry.title;
  reminder.leadOffsets = {firstLead.count()};
  reminder.year = local.year();
  reminder.month = local.month();
  reminder.day = local.day();
  reminder.hour = local.hour();
  reminder.minute = local.minute();
  reminder.second = 0;
  return reminder;
}

std::int64_t takeNotificationId() {
  const user_data::PlanRemindersPort* port = remindersPort();
  if (port == nullptr || !port->lastNotificationId || !port->setLastNotificationId) {
    throw std::logic_error("the notification id counter is not available");
  }
  const std::int64_t id = port->lastNotificationId();
  port->setLastNotificationId(id + 1 > kLargestNotificationId ? 0 : id + 1);
  if (port->saveLastNotificationIdIfLoaded) port->saveLastNotificationIdIfLoaded();
  return id;
}

QCoro::Task<ShotReminderSummary> scheduleShotReminders(const QWidget* context, std::chrono::seconds firstLead,
                                                       std::vector<ShotReminderEntry> entries,
                                                       std::optional<std::vector<std::chrono::seconds>> leadTimes) {
  ShotReminderSummary summary;
  if (entries.empty()) co_return summary;
  const QPointer<const QWidget> view(context);
  bool granted = false;
  try {
    QCoro::Task<bool> asking = ensureReminderPermission();
    granted = co_await asking;
  } catch (const std::exception& error) {
    platform::logLine(std::string("Shot reminder permission failed: ") + error.what());
    granted = false;
  }
  if (view.isNull()) co_return summary;

  const user_data::PlanRemindersPort* port = remindersPort();
  const std::vector<std::chrono::seconds> given =
      withoutDuplicates(leadTimes ? *leadTimes : std::vector<std::chrono::seconds>{firstLead});
  for (const ShotReminderEntry& entry : entries) {
    const base::DateTime now = base::DateTime::now();
    std::vector<std::chrono::seconds> kept;
    for (const std::chrono::seconds lead : given) {
      const std::int64_t at = entry.start.millisecondsSinceEpoch() - lead.count() * 1000;
      if (at > now.millisecondsSinceEpoch()) {
        kept.push_back(lead);
      } else {
        ++summary.skipped;
      }
    }
    if (kept.empty()) continue;

    auto reminder = std::make_shared<user_data::TimeReminder>(newShotTimeReminder(entry, kept.front()));
    reminder->leadOffsets.clear();
    for (const std::chrono::seconds lead : kept) reminder->leadOffsets.push_back(lead.count());
    const std::string body =
        common::viewMessage(view, "sky_reminder_shot_time", {{"time", shotTimeText(view, entry.start.toLocal())}})
            .toStdString();

    std::vector<user_data::ScheduledReminderNotification> notifications;
    for (const std::chrono::seconds lead : kept) {
      const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(
          entry.start.millisecondsSinceEpoch() - lead.count() * 1000);
      std::optional<std::int64_t> result;
      if (granted) {
        QCoro::Task<std::optional<std::int64_t>> scheduling =
            scheduleReminderNotification(takeNotificationId(), entry.title, body, at);
        result = co_await scheduling;
      }
      if (!result) {
        ++summary.failed;
        continue;
      }
      notifications.push_back({at.millisecondsSinceEpoch(), *result});
      ++summary.scheduled;
    }
    reminder->enabled = !notifications.empty();
    reminder->scheduled = notifications;

    if (entry.planId && timeReminderForPlan(*entry.planId) != nullptr) {
      // A plan keeps its working reminder rather than a switched-off copy.
      if (notifications.empty()) continue;
      QCoro::Task<> removing = removeRemindersLinkedTo({*entry.planId});
      co_await removing;
    }
    if (port == nullptr || !port->appendReminder) {
      platform::logLine("[reminders] the reminder list is not available; the shot's notifications stay unlisted");
    } else {
      port->appendReminder(reminder);
      QCoro::Task<> saving = saveRemindersIfLoaded();
      co_await saving;
      notifyListeners();
    }
    if (view.isNull()) break;
  }
  QCoro::Task<> saving = saveRemindersIfLoaded();
  co_await saving;
  if (!view.isNull()) {
    common::showSnackMessage(view, common::viewMessage(view, "sky_reminders_added",
                                                       {{"scheduled", std::int64_t{summary.scheduled}},
                                                        {"skipped", std::int64_t{summary.skipped}},
                                                        {"failed", std::int64_t{summary.failed}}}));
  }
  co_return summary;
}

QCoro::Task<> removeRemindersLinkedTo(std::vector<std::string> planIds) {
  const user_data::PlanRemindersPort* port = remindersPort();
  if (port == nullptr || !port->reminders) co_return;
  std::vector<std::shared_ptr<user_data::TimeReminder>> linked;
  for (const std::shared_ptr<user_data::TimeReminder>& reminder : port->reminders()) {
    if (reminder != nullptr && reminder->planId &&
        std::find(planIds.begin(), planIds.end(), *reminder->planId) != planIds.end()) {
      linked.push_back(reminder);
    }
  }
  if (linked.empty()) co_return;
  for (const std::shared_ptr<user_data::TimeReminder>& reminder : linked) {
    if (port->switchOffReminder) {
      QCoro::Task<> switching = port->switchOffReminder(*reminder);
      co_await switching;
    }
    if (port->removeReminder && port->removeReminder(reminder)) {
      QCoro::Task<> saving = saveRemindersIfLoaded();
      co_await saving;
      notifyListeners();
    }
  }
  QCoro::Task<> saving = saveRemindersIfLoaded();
  co_await saving;
}

}  // namespace orvane::home
