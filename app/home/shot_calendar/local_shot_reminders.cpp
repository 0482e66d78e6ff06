/*
 * Turns planned shots into stored time reminders with one notification per lead. A run asks for
 * permission once, then takes the entries in turn: it drops leads that are already past, schedules
 * the rest, and only then swaps the plan's earlier reminder for the new one in the shared
 * ReminderList. The list is saved once after the loop. The widget may vanish during a wait, so it
 * is held through a QPointer and tested again before the summary is shown.
 */
#include "home/shot_calendar/local_shot_reminders.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <exception>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/log.h"
#include "user_data/reminders/notification_permission.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"

namespace orvane::home {
namespace {

// Keeps the first of equal leads and the caller's order, so 3600, 600, 3600 becomes 3600, 600. The
// order matters later, as the first lead still ahead is the one handed to newShotTimeReminder.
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

QCoro::Task<ShotReminderSummary> scheduleShotReminders(const QWidget* context, std::chrono::seconds firstLead,
                                                       std::vector<ShotReminderEntry> entries,
                                                       std::optional<std::vector<std::chrono::seconds>> leadTimes) {
  ShotReminderSummary summary;
  if (entries.empty()) co_return summary;
  const QPointer<const QWidget> view(context);
  bool granted = false;
  try {
    QCoro::Task<bool> asking = user_data::ensureReminderPermission();
    granted = co_await asking;
  } catch (const std::exception& error) {
    // A failed request counts as a refusal: the run goes on, and its future leads end up in the
    // failed count.
    platform::logLine(std::string("Shot reminder permission failed: ") + error.what());
    granted = false;
  }
  if (view.isNull()) co_return summary;

  user_data::ReminderList& list = user_data::ReminderList::instance();
  // A given but empty list does not fall back to firstLead; it leaves no leads, so nothing is
  // scheduled or counted.
  const std::vector<std::chrono::seconds> given =
      withoutDuplicates(leadTimes ? *leadTimes : std::vector<std::chrono::seconds>{firstLead});
  for (const ShotReminderEntry& entry : entries) {
    // Read anew for each entry, because the waits for earlier entries take time.
    const base::DateTime now = base::DateTime::now();
    std::vector<std::chrono::seconds> kept;
    for (const std::chrono::seconds lead : given) {
      // Leads are seconds and instants are milliseconds: a lead of 600 lies 600000 ms before the
      // start. A time equal to now is already too late.
      const std::int64_t at = entry.start.millisecondsSinceEpoch() - lead.count() * 1000;
      if (at > now.millisecondsSinceEpoch()) {
        kept.push_back(lead);
      } else {
        ++summary.skipped;
      }
    }
    // With no lead left, the plan's earlier reminder stays untouched.
    if (kept.empty()) continue;

    std::shared_ptr<user_data::TimeReminder> reminder =
        user_data::newShotTimeReminder(entry.title, entry.start.millisecondsSinceEpoch(), entry.planId.value_or(""),
                                       base::Duration::seconds(kept.front().count()));
    // An entry without a plan must not keep a link made from the placeholder id above.
    if (!entry.planId) reminder->linkedPlanSid.reset();
    std::vector<std::int64_t> leads;
    for (const std::chrono::seconds lead : kept) leads.push_back(lead.count());
    // Sorts a copy in ascending order; kept stays in the caller's order.
    std::sort(leads.begin(), leads.end());
    reminder->durations.assign(leads);
    const std::string body =
        common::viewMessage(view, "sky_reminder_shot_time", {{"time", shotTimeText(view, entry.start.toLocal())}})
            .toStdString();

    nlohmann::ordered_json notifications = nlohmann::ordered_json::array();
    for (const std::chrono::seconds lead : kept) {
      const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(
          entry.start.millisecondsSinceEpoch() - lead.count() * 1000);
      std::optional<std::int64_t> result;
      if (granted) {
        QCoro::Task<std::optional<std::int64_t>> scheduling =
            user_data::scheduleReminderNotification(user_data::nextNotificationId(), entry.title, body, at);
        result = co_await scheduling;
      }
      // Also reached without permission, where no scheduling call is made and result stays empty.
      if (!result) {
        ++summary.failed;
        continue;
      }
      notifications.push_back(user_data::reminderTimeEntry(at.millisecondsSinceEpoch(), *result));
      ++summary.scheduled;
    }
    // The stored times run from earliest to latest: leads 600, 3600 were pushed with the later
    // time first and are swapped here.
    std::stable_sort(notifications.begin(), notifications.end(), [](const auto& a, const auto& b) {
      return a["dateTime"].template get<std::int64_t>() < b["dateTime"].template get<std::int64_t>();
    });
    // Has to be read before the move below empties the array.
    reminder->enabled = !notifications.empty();
    reminder->times = std::move(notifications);

    if (entry.planId && list.findPlanTimeReminder(*entry.planId) != nullptr) {
      // A plan keeps its working reminder rather than a switched-off copy.
      if (reminder->times.empty()) continue;
      // Removal goes by plan id, so it must come before the new reminder with the same id is
      // added.
      QCoro::Task<> removing = user_data::deleteRemindersOfPlans({*entry.planId});
      co_await removing;
    }
    list.add(reminder);
    // Reminders added so far are still saved and counted.
    if (view.isNull()) break;
  }
  user_data::saveRemindersIfLoaded();
  if (!view.isNull()) {
    common::showSnackMessage(view, common::viewMessage(view, "sky_reminders_added",
                                                       {{"scheduled", std::int64_t{summary.scheduled}},
                                                        {"skipped", std::int64_t{summary.skipped}},
                                                        {"failed", std::int64_t{summary.failed}}}));
  }
  co_return summary;
}

QCoro::Task<> scheduleShotDraftReminders(QWidget* context, std::chrono::seconds lead,
                                         std::vector<user_data::PlanShotDraft> drafts) {
  std::vector<ShotReminderEntry> entries;
  for (user_data::PlanShotDraft& draft : drafts) {
    // The drafts were passed by value, so their strings can be moved out.
    entries.push_back({.title = std::move(draft.title), .start = draft.time, .planId = std::move(draft.planSid)});
  }
  co_await scheduleShotReminders(context, lead, std::move(entries));
}

}  // namespace orvane::home
