/*
 * Keeps the latest paint statistics in one function-local static notifier, created on the first
 * call and shared by its callers; publishing combines a new measurement with the current value and
 * stores the result there.
 */
#include "viewfinder/painter/viewfinder_render_stats_slot.h"

#include <chrono>

namespace orvane::viewfinder {

platform::ValueNotifier<std::optional<ViewfinderRenderStats>>& latestViewfinderRenderStats() {
  static platform::ValueNotifier<std::optional<ViewfinderRenderStats>> slot;
  return slot;
}

void publishViewfinderRenderStats(std::int64_t elapsedMicros, const ViewfinderRenderCounters& counters) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  auto& slot = latestViewfinderRenderStats();
  slot.setValue(nextViewfinderRenderStats(slot.value(), elapsedMicros, now, counters));
}

}  // namespace orvane::viewfinder
