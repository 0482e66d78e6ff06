#include "root/startup/install_reminder_list.h"

#include "home/page/ports.h"
#include "platform/services/app_lifecycle.h"
#include "platform/services/local_notifications.h"
#include "root/startup/app_state_on_pause.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/reminder_service.h"

namespace orvane::root {

void installReminderList() {
  using user_data::ReminderService;
  user_data::PlanRemindersPort reminders =
      user_data::planRemindersPort.filled() ? user_data::planRemindersPort.get() : user_data::PlanRemindersPort{};
  reminders.reminders = [] { return ReminderService::instance().reminders(); };
  reminders.appendReminder = [](std::shared_ptr<user_data::TimeReminder> reminder) {
    ReminderService::instance().append(std::move(reminder));
  };
  reminders.removeReminder = [](const std::shared_ptr<user_data::TimeReminder>& reminder) {
    return ReminderService::instance().remove(reminder);
  };
  reminders.switchOffReminder = [](user_data::TimeReminder& reminder) -> QCoro::Task<> {
    return user_data::setReminderEnabled(reminder, nullptr, false);
  };
  reminders.lastNotificationId = [] { return ReminderService::instance().lastNotificationId(); };
  reminders.setLastNotificationId = [](std::int64_t id) { ReminderService::instance().setLastNotificationId(id); };
  reminders.saveLastNotificationIdIfLoaded = [] { user_data::saveLastNotificationIdIfLoaded(); };
  reminders.notifyReminderListeners = [] { ReminderService::instance().notifyListeners(); };
  reminders.saveRemindersIfLoaded = []() -> QCoro::Task<> {
    user_data::saveRemindersIfLoaded();
    co_return;
  };
  // The desktop asks no permission: notifications are allowed wherever the
  // platform delivers them.
  reminders.ensureReminderPermission = []() -> QCoro::Task<bool> {
    co_return platform::services::localNotifications().available();
  };
  user_data::planRemindersPort.fill(std::move(reminders));

  // Exported plan files fall back to the active plan's title.
  user_data::PlanExportPort planExport =
      user_data::planExportPort.filled() ? user_data::planExportPort.get() : user_data::PlanExportPort{};
  if (!planExport.activePlanTitle) planExport.activePlanTitle = &user_data::activePlanTitle;
  user_data::planExportPort.fill(std::move(planExport));

  home::HomePageServicesPort home = home::homePageServicesPort.get();
  home.loadReminders = [](std::int64_t lastNotificationId, std::vector<std::string> entries) {
    ReminderService::instance().load(lastNotificationId, entries);
  };
  home.refreshReminders = [] {
    user_data::saveRemindersIfLoaded();
    ReminderService::instance().notifyListeners();
  };
  home::homePageServicesPort.fill(std::move(home));

  // Installing again replaces the observer rather than adding a second one.
  static platform::ListenerHandle lifecycle;
  lifecycle = platform::services::AppLifecycle::instance().addObserver(handleAppLifecycleChange);
}

}  // namespace orvane::root
