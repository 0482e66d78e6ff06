#include "common/context/core/play_range.h"

namespace orvane::common::inline context {

double playRangeDuration(std::optional<double> seconds) {
  if (!seconds) return kDefaultPlayRangeSeconds;
  return *seconds > 0 ? *seconds : 1;
}

}  // namespace orvane::common::context
