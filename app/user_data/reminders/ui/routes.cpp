/*
 * Registers the factories for the reminder list and notification settings pages. Each call makes a
 * new page and ignores the route's arguments; the list gets no back callback, so its back button
 * pops the navigator around it.
 */
#include "user_data/reminders/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/reminders/ui/notification_settings_page.h"
#include "user_data/reminders/ui/reminder_list_panel.h"

namespace orvane::user_data {

void registerReminderRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kReminderListRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new ReminderListPanel(ReminderList::instance()));
  });
  registry.add(kNotificationSettingsRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new NotificationSettingsPage);
  });
}

}  // namespace orvane::user_data
