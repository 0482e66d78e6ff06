/*
 * Maps the slider's fraction to an offset within one sidereal day, added to the sweep base only
 * while sweeping.
 */
#include "planning/skyglow/core/seeker_panel_moment.h"

#include <cmath>

namespace orvane::planning {

// A fraction of 0.5 gives 43082045.5, which rounds to 43082046.
std::int64_t siderealDayFractionMs(double fraction) {
  return static_cast<std::int64_t>(std::llround(fraction * static_cast<double>(kSiderealDayMs)));
}

std::int64_t seekerPanelMoment(std::int64_t referenceMs, std::int64_t sweepBaseMs, double fraction, bool sweeping) {
  return sweeping ? sweepBaseMs + siderealDayFractionMs(fraction) : referenceMs;
}

}  // namespace orvane::planning
