/*
 * Weighs an interval as one total, so 1 minute and 0 seconds passes.
 */
#include "user_data/reminders/core/reminder_offset.h"

namespace orvane::user_data {

bool reminderOffsetIsLongEnough(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds) {
  return days * 86400 + hours * 3600 + minutes * 60 + seconds > 4;
}

}  // namespace orvane::user_data
