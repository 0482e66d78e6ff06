/*
 * Takes only the start from noonToNoonBounds and leaves its end unused, so the window has a fixed
 * length.
 */
#include "planning/sequencer/core/night_window.h"

namespace orvane::planning {

NoonToNoonBounds nightWindow(std::int64_t planningMs, const astro::sky::LocalClock& clock) {
  constexpr std::int64_t kDayMs = 24 * 3'600'000LL;
  const std::int64_t startMs = noonToNoonBounds(planningMs, clock).startMs;
  return {startMs, startMs + kDayMs};
}

}  // namespace orvane::planning
