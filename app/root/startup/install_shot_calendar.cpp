#include "root/startup/install_shot_calendar.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <memory>

#include "home/shot_calendar/reminder_notification_scheduler.h"
#include "platform/services/local_notifications.h"
#include "user_data/plans/ports.h"

namespace orvane::root {
namespace {

// The tray icon that carries the messages; made when the first one is due.
QSystemTrayIcon& reminderTrayIcon() {
  static QSystemTrayIcon* icon = [] {
    auto* tray = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
    tray->show();
    return tray;
  }();
  return *icon;
}

}  // namespace

void installShotCalendar() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    auto notifications = std::make_unique<platform::services::TimedLocalNotifications>(
        [](const platform::services::PendingLocalNotification& notification) {
          reminderTrayIcon().showMessage(QString::fromStdString(notification.title),
                                         QString::fromStdString(notification.body));
        });
    platform::services::TimedLocalNotifications* kept = notifications.get();
    platform::services::installLocalNotifications(std::move(notifications));
    QObject::connect(&reminderTrayIcon(), &QSystemTrayIcon::messageClicked, qApp, [kept] {
      if (&platform::services::localNotifications() == kept) kept->presentedTapped();
    });
  }
  user_data::PlanRemindersPort services =
      user_data::planRemindersPort.filled() ? user_data::planRemindersPort.get() : user_data::PlanRemindersPort{};
  services.scheduleReminderNotification = [](std::int64_t id, std::string title, std::string body, base::DateTime at,
                                             std::string payload) {
    return home::scheduleReminderNotification(id, std::move(title), std::move(body), at, std::move(payload));
  };
  user_data::planRemindersPort.fill(std::move(services));
}

}  // namespace orvane::root
