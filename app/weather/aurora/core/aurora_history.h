#pragma once

#include <cstddef>
#include <vector>

#include "base/date_time.h"
#include "weather/aurora/core/aurora_frame.h"

namespace orvane::weather {

// The most frames an animation keeps before it is thinned; thinning may add
// the newest frame back, so an animation has at most one more.
inline constexpr std::size_t kMaxAuroraAnimationFrames = 90;

// The frames sorted oldest first, a frame with the time of the one before it
// dropped; above kMaxAuroraAnimationFrames every ⌈n / 90⌉-th frame from the
// first, and the newest frame when that stride missed it.
std::vector<AuroraFrame> thinAuroraFrames(std::vector<AuroraFrame> frames);

// The index of the frame nearest to `time`; on a tie the earlier one; 0 for
// an empty list.
std::size_t nearestFrameIndex(const std::vector<AuroraFrame>& frames, const base::DateTime& time);

}  // namespace orvane::weather
