/*
 * Decides whether moonlight rules out a night target, looking at the Moon's altitude first and the
 * chosen policy second.
 */
#include "common/settings/core/moonlight_filter.h"

namespace orvane::common::inline settings {

bool moonlightFilterAllows(const MoonlightFilter& filter, bool modelledVerdict, double moonAltitude,
                           double moonIllumination, double moonTargetSeparation) {
  if (moonAltitude <= 0) return true;
  switch (filter.policy) {
    case MoonlightPolicy::modeled: return modelledVerdict;
    case MoonlightPolicy::unrestricted: return true;
    // The altitude test has already passed a Moon that is down, so here it is up.
    case MoonlightPolicy::belowHorizon: return false;
    case MoonlightPolicy::lowMoonlight:
      return moonIllumination <= filter.maxIllumination && moonTargetSeparation >= filter.minSeparation;
  }
  return modelledVerdict;
}

}  // namespace orvane::common::settings
