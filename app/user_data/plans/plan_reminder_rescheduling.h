#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <string>

#include "base/date_time.h"

namespace orvane::common::inline l10n {
class AppLocalizations;
}  // namespace orvane::common::l10n

namespace orvane::user_data {

// The largest notification id; the id after it is 0.
inline constexpr std::int64_t kMaxNotificationId = 2147483647;

// The notification id that follows `id`.
std::int64_t nextNotificationId(std::int64_t id);

// Moves the reminders of a plan to its new time: each is switched off (its
// pending notifications cancelled), takes the plan time's local date and
// time of day, and, when it was on, gets one notification for each lead
// offset whose fire time is still ahead. A reminder stays on only with at
// least one notification scheduled. Without the reminder service it logs
// that and changes nothing.
QCoro::Task<> reschedulePlanReminders(std::string planId, base::DateTime planTime);

// The body of a plan reminder: "Shot time: " and the plan time (local date
// by the user's date format, a space, the time by the clock format) in the
// messages of the interface language, else in English, else the time alone.
std::string formatReminderTime(const base::DateTime& planTime);

// formatReminderTime with the messages given: `current` (the interface
// language's "viviz" messages) before `english`; either may be null.
std::string formatReminderTime(const base::DateTime& planTime, const common::AppLocalizations* current,
                               const common::AppLocalizations* english);

}  // namespace orvane::user_data
