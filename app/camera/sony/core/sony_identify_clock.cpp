#include "camera/sony/core/sony_identify_clock.h"

#include <algorithm>

namespace orvane::camera {

std::optional<std::chrono::milliseconds> SonyIdentifyClock::settlingWait(const std::string& host,
                                                                         std::int64_t nowMicros) const {
  const auto found = identified_.find(host);
  if (found == identified_.end()) return std::nullopt;
  const std::chrono::microseconds passed{nowMicros - found->second};
  if (passed >= kSettle) return std::nullopt;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(kSettle - passed);
  return std::min(left, kSettle);
}

SonyIdentifyClock& processSonyIdentifyClock() {
  static SonyIdentifyClock clock;
  return clock;
}

}  // namespace orvane::camera
