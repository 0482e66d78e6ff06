/*
 * Hands one notification to the platform's local notification service and remembers how the latest
 * attempt ended. A success clears the shared error text and a failure replaces it, so the text
 * belongs to the call that finished last, whichever notification that was.
 */
#include "home/shot_calendar/reminder_notification_scheduler.h"

#include <ctime>
#include <exception>

#include "base/zoned_date_time.h"
#include "platform/core/log.h"
#include "platform/services/local_notifications.h"

namespace orvane::home {
namespace {

// One value for the whole process, made on first use and handed out by reference so that the
// scheduler can overwrite it.
std::optional<std::string>& lastError() {
  static std::optional<std::string> error;
  return error;
}

// The zone rules of the device are read once per process, before the first
// zoned time is made.
void ensureZoneDatabase() {
  // The static's initialiser runs on the first call only; later calls cost just a check.
  static const bool initialised = [] {
    tzset();
    return true;
  }();
  (void)initialised;
}

}  // namespace

QCoro::Task<std::optional<std::int64_t>> scheduleReminderNotification(std::int64_t id, std::string title,
                                                                      std::string body, base::DateTime time,
                                                                      std::string payload) {
  ensureZoneDatabase();
  std::string failure;
  try {
    platform::services::PendingLocalNotification notification{id, std::move(title), std::move(body),
                                                              base::ZonedDateTime(time.toLocal()),
                                                              std::move(payload)};
    QCoro::Task<> scheduling = platform::services::localNotifications().zonedSchedule(std::move(notification));
    co_await scheduling;
    lastError() = std::nullopt;
    // The caller's own id comes back unchanged as the sign of success.
    co_return id;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  lastError() = failure;
  platform::logLine("Failed to schedule android reminder: " + failure);
  co_return std::nullopt;
}

std::optional<std::string> lastReminderSchedulingError() { return lastError(); }

}  // namespace orvane::home
