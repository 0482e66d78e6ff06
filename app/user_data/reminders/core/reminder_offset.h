#pragma once

#include <cstdint>

namespace orvane::user_data {

// Whether an interval reminder's offset is long enough to schedule: more than
// 4 whole seconds in all (days × 86400 + hours × 3600 + minutes × 60 +
// seconds), so the shortest accepted offset is 5 seconds.
bool reminderOffsetIsLongEnough(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds);

}  // namespace orvane::user_data
