#pragma once

#include <cstdint>

#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// Grows by one every second while the planning time follows now, right after
// the sky positions took the new time (the application's one-second ticker);
// it stays still while a planning time is pinned. The date-time panel's time
// row and the day-night layer listen to it to follow the running clock.
platform::ValueNotifier<std::int64_t>& liveClockTick();

}  // namespace orvane::common::context
