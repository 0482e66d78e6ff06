/*
 * Puts a shot into the calendar the user chose: the app's own reminders, a Google or Outlook link,
 * or an .ics file. addShotToCalendar is the entry point; it picks the branch, gathers its outcome
 * in one flag and turns a false result or an exception into the same snack. The links and the file
 * take their hosts and domain from one shared settings object, and their place from the same
 * conversion.
 */
#include "home/shot_calendar/ui/shot_calendar_export.h"

#include <QPointer>
#include <QWidget>

#include <exception>

#include "common/geo/map_datum.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/shot_calendar/local_shot_reminders.h"
#include "platform/core/log.h"
#include "platform/services/url_launcher.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"

namespace orvane::home {
namespace {

// Any answer other than opened counts as a failure, which lets callers try another link or tell
// the user.
bool openExternal(const std::string& url) {
  return platform::services::openExternalUrl(url, "_blank") == platform::services::UrlOpening::opened;
}

std::optional<std::string> locationTextOf(const std::optional<common::GeoPoint>& location) {
  if (!location) return std::nullopt;
  return formatShotLocation(*location);
}

}  // namespace

// Hands out the one process-wide object by reference, so a change affects the links and files made
// afterwards.
ShotCalendarSettings& shotCalendarSettings() {
  static ShotCalendarSettings settings;
  return settings;
}

// Expects WGS-84 input; a point already in GCJ-02 would be shifted a second time.
ShotCalendarPlace shotCalendarPlace(const common::GeoPoint& wgs84) {
  const common::GeoPoint shown = common::isInChina(wgs84) ? common::wgs84ToGcj02(wgs84) : wgs84;
  return {shown.latitude, shown.longitude};
}

std::string formatShotLocation(const common::GeoPoint& wgs84) { return shotLocationText(shotCalendarPlace(wgs84)); }

QCoro::Task<bool> addLocalShotReminders(const QWidget* context, std::vector<std::chrono::seconds> leadTimes,
                                        std::optional<std::string> planId, ShotReminderLeadChooser leadChooser,
                                        base::DateTime start, std::string title) {
  const QPointer<const QWidget> view(context);
  const std::shared_ptr<user_data::TimeReminder> existing =
      planId ? user_data::ReminderList::instance().findPlanTimeReminder(*planId) : nullptr;
  std::vector<int> minutes;
  if (existing != nullptr) {
    // Stored leads are seconds and the picker works in whole minutes: 3600 becomes 60, and 90 is
    // cut to 1.
    for (const std::int64_t seconds : existing->durations.leads()) minutes.push_back(static_cast<int>(seconds / 60));
  } else {
    for (const std::chrono::seconds lead : leadTimes) {
      minutes.push_back(static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(lead).count()));
    }
  }
  QCoro::Task<std::optional<std::vector<int>>> asking =
      askShotReminderLeads(context, existing != nullptr, minutes, std::move(leadChooser));
  const std::optional<std::vector<int>> chosen = co_await asking;
  // Cancelling counts as done; false would make addShotToCalendar show its failure snack.
  if (!chosen || view.isNull()) co_return true;
  if (!chosen->empty()) {
    std::vector<std::chrono::seconds> leads;
    for (const int value : *chosen) leads.emplace_back(std::chrono::minutes(value));
    // The chosen leads go in as the full list, which takes precedence over the first lead. The
    // returned counts are dropped because scheduleShotReminders tells them itself.
    QCoro::Task<ShotReminderSummary> scheduling =
        scheduleShotReminders(view, leads.front(), {ShotReminderEntry{title, start, planId}}, leads);
    // Parts that could not be scheduled do not turn the answer into false.
    co_await scheduling;
  } else if (planId) {
    // An empty choice, unlike a cancelled one, removes the plan's reminder. Without a plan there
    // is nothing to look up and nothing happens.
    QCoro::Task<> removing = user_data::deleteRemindersOfPlans({*planId});
    co_await removing;
  }
  co_return true;
}

bool openOutlookEvent(base::DateTime end, const std::optional<std::string>& locationText, base::DateTime start,
                      const std::string& title) {
  const std::int64_t startMs = start.millisecondsSinceEpoch();
  const std::int64_t endMs = end.millisecondsSinceEpoch();
  try {
    // The web link is tried both when this answers false and when it throws.
    if (openExternal(outlookAppEventLink(endMs, locationText, startMs, title))) return true;
  } catch (const std::exception& error) {
    platform::logLine(std::string("Outlook app link failed: ") + error.what());
  }
  // An exception from here is not caught in this function; addShotToCalendar catches it when it is
  // the caller.
  return openExternal(
      outlookWebEventLink(shotCalendarSettings().outlookWebHost, endMs, locationText, startMs, title));
}

QCoro::Task<bool> saveShotIcs(const QWidget* context, std::chrono::seconds leadTime,
                              std::optional<common::GeoPoint> location, base::DateTime start, std::string title) {
  ShotIcsEvent event;
  event.title = title;
  event.startMs = start.millisecondsSinceEpoch();
  event.nowMs = base::DateTime::now().millisecondsSinceEpoch();
  // Cut to whole minutes, so 5400 seconds gives 90.
  event.leadMinutes = std::chrono::duration_cast<std::chrono::minutes>(leadTime).count();
  if (location) event.place = shotCalendarPlace(*location);
  event.webDomain = shotCalendarSettings().webDomain;
  const std::string text = buildShotIcs(event);
  QCoro::Task<std::optional<std::string>> saving = common::saveBytesToFile(
      context, std::vector<unsigned char>(text.begin(), text.end()), cleanShotFileName(title) + ".ics");
  // The panel's answer is ignored, so a cancelled save is not reported as a failure. An exception
  // still reaches the caller.
  co_await saving;
  co_return true;
}

QCoro::Task<> addShotToCalendar(const QWidget* context, ShotCalendarTarget target, std::optional<std::string> planId,
                                base::DateTime start, std::string title, std::optional<common::GeoPoint> location,
                                std::chrono::seconds leadTime,
                                std::optional<std::vector<std::chrono::seconds>> leadTimes,
                                ShotReminderLeadChooser leadChooser) {
  const QPointer<const QWidget> view(context);
  // The event has a fixed length, added in milliseconds to the start.
  const base::DateTime end =
      base::DateTime::fromMillisecondsSinceEpoch(start.millisecondsSinceEpoch() + kShotEventMilliseconds);
  // Stays false when a branch throws before assigning it, so the snack below covers that case too.
  bool done = false;
  std::string failure;
  try {
    switch (target) {
      case ShotCalendarTarget::local: {
        // Only this target uses the whole list of leads; without one, the single lead becomes a
        // list of one.
        QCoro::Task<bool> adding =
            addLocalShotReminders(context, leadTimes ? *leadTimes : std::vector<std::chrono::seconds>{leadTime},
                                  planId, std::move(leadChooser), start, title);
        done = co_await adding;
        break;
      }
      case ShotCalendarTarget::google:
        done = openExternal(googleCalendarTemplateLink(shotCalendarSettings().googleCalendarHost,
                                                       end.millisecondsSinceEpoch(), locationTextOf(location),
                                                       start.millisecondsSinceEpoch(), title));
        break;
      case ShotCalendarTarget::outlook: done = openOutlookEvent(end, locationTextOf(location), start, title); break;
      case ShotCalendarTarget::icsFile: {
        // The file carries the single leadTime, even when leadTimes is given.
        QCoro::Task<bool> saving = saveShotIcs(context, leadTime, location, start, title);
        done = co_await saving;
        break;
      }
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    platform::logLine("add shot reminder (" + shotCalendarTargetText(target) + ") failed: " + failure);
  }
  if (!done && !view.isNull()) common::showSnackMessage(view, common::viewMessage(view, "share_failed"));
}

}  // namespace orvane::home
