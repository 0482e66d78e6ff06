/*
 * Holds the process's one clock tick notifier, created with value 0 on first use.
 */
#include "common/context/live_clock_tick.h"

namespace orvane::common::inline context {

platform::ValueNotifier<std::int64_t>& liveClockTick() {
  static platform::ValueNotifier<std::int64_t> tick{0};
  return tick;
}

}  // namespace orvane::common::context
