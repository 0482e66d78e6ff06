#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// The reminders page (no arguments).
inline constexpr const char* kReminderListRoute = "reminders.list";
// The notification settings page, opened from the settings index.
inline constexpr const char* kNotificationSettingsRoute = "NotificationSettingsPage";

void registerReminderRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
