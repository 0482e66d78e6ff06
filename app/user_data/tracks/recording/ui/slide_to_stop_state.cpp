#include "user_data/tracks/recording/ui/slide_to_stop_state.h"

#include <algorithm>
#include <cmath>

namespace orvane::user_data {

double SlideToStopState::progress(double trackWidth) const {
  const double span = travel(trackWidth);
  if (span <= 0) return 0.0;
  return std::clamp(std::abs(offset_) / span, 0.0, 1.0);
}

void SlideToStopState::dragUpdate(double dx, double trackWidth) {
  if (triggered_) return;
  // A track without travel keeps its thumb in the centre.
  const double span = std::max(0.0, travel(trackWidth));
  offset_ = std::clamp(offset_ + dx, -span, span);
}

SlideSide SlideToStopState::dragEnd(double trackWidth) {
  if (triggered_) return SlideSide::none;
  const double span = travel(trackWidth);
  const double threshold = span * kThreshold;
  // Without travel the offset stays 0, which must not count as reaching an end.
  if (span > 0 && offset_ <= -threshold) {
    triggered_ = true;
    return SlideSide::left;
  }
  if (span > 0 && offset_ >= threshold) {
    triggered_ = true;
    return SlideSide::right;
  }
  offset_ = 0.0;
  return SlideSide::none;
}

void SlideToStopState::reset() {
  offset_ = 0.0;
  triggered_ = false;
}

}  // namespace orvane::user_data
