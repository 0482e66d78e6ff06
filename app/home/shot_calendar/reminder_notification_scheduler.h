#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::home {

// Schedules one local notification at the time, read in the device's zone,
// through the platform's notification service. Answers the id, or none when
// scheduling failed (the failure is logged and kept as the last error).
QCoro::Task<std::optional<std::int64_t>> scheduleReminderNotification(std::int64_t id, std::string title,
                                                                      std::string body, base::DateTime time,
                                                                      std::string payload = {});

// The text of the last scheduling failure; none after a success.
std::optional<std::string> lastReminderSchedulingError();

}  // namespace orvane::home
