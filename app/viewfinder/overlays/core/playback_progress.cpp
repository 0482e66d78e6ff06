/*
 * Gives the elapsed share of a playback span, 1,500 ms into 6,000 ms being 0.25.
 */
#include "viewfinder/overlays/core/playback_progress.h"

namespace orvane::viewfinder {

double playbackProgress(std::int64_t startMs, std::int64_t endMs, std::int64_t nowMs) {
  // Reaching the end gives 0, not 1.
  if (endMs - startMs <= 0 || nowMs <= startMs || nowMs >= endMs) return 0;
  return static_cast<double>(nowMs - startMs) / static_cast<double>(endMs - startMs);
}

}  // namespace orvane::viewfinder
