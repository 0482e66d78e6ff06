/*
 * Walks the windows in the order given and compares only their ends, so a reference in a gap picks
 * the following window.
 */
#include "map/overlays/core/time_window_index.h"

namespace orvane::map {

std::size_t legendTimeWindowIndex(const std::optional<std::int64_t>& reference,
                                  const std::vector<TimeWindowSpan>& windows) {
  if (!reference || windows.empty()) return 0;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (windows[i].end >= *reference) return i;
  }
  return windows.size() - 1;
}

}  // namespace orvane::map
