/*
 * Keeps the latest frame record in one process-wide notifier; recording a frame derives the next
 * record from the stored one, the elapsed time, the wall clock and the counters, then stores it
 * back.
 */
#include "viewfinder/painter/painter_frame_stats_slot.h"

#include <chrono>

namespace orvane::viewfinder {

platform::ValueNotifier<std::optional<PainterFrameStats>>& painterFrameStats() {
  static platform::ValueNotifier<std::optional<PainterFrameStats>> slot;
  return slot;
}

void recordPainterFrame(std::int64_t elapsedMicros, const PainterFrameCounters& counters) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  auto& slot = painterFrameStats();
  slot.setValue(nextPainterFrameStats(slot.value(), elapsedMicros, now, counters));
}

}  // namespace orvane::viewfinder
