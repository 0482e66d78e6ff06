/*
 * Gets the answer from the local notification service: without a question to ask, the task
 * finishes with true at once, otherwise it waits for the reply.
 */
#include "user_data/reminders/notification_permission.h"

#include <optional>

#include "platform/services/local_notifications.h"

namespace orvane::user_data {

QCoro::Task<bool> ensureReminderPermission() {
  platform::services::LocalNotifications& service = platform::services::localNotifications();
  if (!service.asksPermission()) co_return true;
  QCoro::Task<std::optional<bool>> asking = service.requestPermissions();
  const std::optional<bool> answer = co_await asking;
  co_return answer.value_or(false);
}

}  // namespace orvane::user_data
