#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "base/date_time.h"

namespace orvane::user_data {

// Moves the time reminders of a plan to its new time: each is switched off
// (its pending notifications cancelled), takes the plan time's local date and
// time of day, and, when it was on, is switched on again, which schedules its
// leads anew. The reminders are stored and their listeners told.
QCoro::Task<> reschedulePlanReminders(std::string planSid, base::DateTime planTime);

}  // namespace orvane::user_data
