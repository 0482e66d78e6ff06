/*
 * Prepares frames for the animation by sorting, removing equal times and thinning, and finds the
 * frame closest to a given time.
 */
#include "weather/aurora/core/aurora_history.h"

#include <algorithm>

namespace orvane::weather {

std::vector<AuroraFrame> thinAuroraFrames(std::vector<AuroraFrame> frames) {
  std::stable_sort(frames.begin(), frames.end(),
                   [](const AuroraFrame& a, const AuroraFrame& b) { return a.time.isBefore(b.time); });
  std::vector<AuroraFrame> unique;
  unique.reserve(frames.size());
  for (AuroraFrame& frame : frames) {
    // Comparing with the last kept frame is enough because the list is sorted. Of equal times the
    // one given first survives, thanks to the stable sort.
    if (unique.empty() || !unique.back().time.isAtSameMomentAs(frame.time)) unique.push_back(std::move(frame));
  }
  const std::size_t n = unique.size();
  if (n <= kMaxAuroraAnimationFrames) return unique;
  // Division rounded up: 200 frames give step 3, so indices 0 to 198 yield 67 frames, and the
  // newest, 199, is added as the 68th.
  const std::size_t step = (n + kMaxAuroraAnimationFrames - 1) / kMaxAuroraAnimationFrames;
  std::vector<AuroraFrame> thinned;
  for (std::size_t i = 0; i < n; i += step) thinned.push_back(unique[i]);
  if (!thinned.back().time.isAtSameMomentAs(unique.back().time)) thinned.push_back(unique.back());
  return thinned;
}

std::size_t nearestFrameIndex(const std::vector<AuroraFrame>& frames, const base::DateTime& time) {
  std::size_t best = 0;
  // 9999 days: larger than any distance between two frames of an archive.
  base::Duration bestDistance = base::Duration::days(9999);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const base::Duration distance = frames[i].time.difference(time).abs();
    // The strict comparison keeps the earlier frame on a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace orvane::weather
