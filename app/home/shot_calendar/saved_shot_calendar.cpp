/*
 * Links saving a shot to the calendar export, and sets up the notification service behind the
 * reminders. The first path takes a snapshot of the planning state, asks for a target and passes
 * both on to addShotToCalendar. The second installs a service that shows due notifications through
 * one shared tray icon and reports clicks on its messages back to that service.
 */
#include "home/shot_calendar/saved_shot_calendar.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <memory>

#include <QPointer>

#include "common/context/planning_context.h"
#include "home/shot_calendar/ui/shot_calendar_export.h"
#include "home/shot_calendar/ui/shot_calendar_target_sheet.h"
#include "user_data/plans/active_plan.h"
#include "platform/services/local_notifications.h"

namespace orvane::home {
namespace {

// The tray icon that carries the messages; made when the first one is due.
QSystemTrayIcon& reminderTrayIcon() {
  // Owned by qApp through its parent, so the application object must exist before the first call.
  static QSystemTrayIcon* icon = [] {
    auto* tray = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
    tray->show();
    return tray;
  }();
  return *icon;
}

}  // namespace

QCoro::Task<> addSavedShotToCalendar(const QWidget* context, std::string title, std::vector<base::Duration> leads) {
  const QPointer<const QWidget> view(context);
  const common::PlanningContext& planning = common::PlanningContext::instance();
  // Time, place and plan are read before the sheet opens, so changes made while it is open do not
  // alter the shot.
  const base::DateTime start = planning.currentPlanningTime();
  const std::optional<common::GeoPoint> place = common::PlanningContext::instance().place().value();
  std::optional<std::string> planId;
  if (const auto& active = user_data::activePlanNotifier().value()) planId = active->sid;
  QCoro::Task<std::optional<ShotCalendarTarget>> choosing = chooseShotCalendarTarget(context);
  const std::optional<ShotCalendarTarget> target = co_await choosing;
  if (!target || view.isNull()) co_return;
  std::vector<std::chrono::seconds> leadTimes;
  for (const base::Duration lead : leads) leadTimes.emplace_back(lead.inSeconds());
  // Without leads, one hour (3600 seconds) is used and no list is passed on.
  const std::chrono::seconds first = leadTimes.empty() ? std::chrono::hours(1) : leadTimes.front();
  QCoro::Task<> adding = addShotToCalendar(view, *target, planId, start, std::move(title), place, first,
                                                 leadTimes.empty() ? std::nullopt : std::optional(leadTimes));
  co_await adding;
}

void installShotCalendar() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    auto notifications = std::make_unique<platform::services::TimedLocalNotifications>(
        [](const platform::services::PendingLocalNotification& notification) {
          reminderTrayIcon().showMessage(QString::fromStdString(notification.title),
                                         QString::fromStdString(notification.body));
        });
    // Ownership moves to the installed service slot on the next line; this plain pointer remains
    // for the click handler.
    platform::services::TimedLocalNotifications* kept = notifications.get();
    platform::services::installLocalNotifications(std::move(notifications));
    QObject::connect(&reminderTrayIcon(), &QSystemTrayIcon::messageClicked, qApp, [kept] {
      // The addresses are compared first, so kept is used only while it is still the installed
      // service.
      if (&platform::services::localNotifications() == kept) kept->presentedTapped();
    });
  }
}

}  // namespace orvane::home
