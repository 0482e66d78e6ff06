/*
 * Builds night limits from the ephemeris settings read at each call, so limits already handed out
 * do not follow a later change.
 */
#include "planning/deep_sky/night_rules_settings.h"

#include "common/settings/ephemeris_settings.h"

namespace orvane::planning {

NightLimits nightRulesFromSettings() {
  return {.minAltitude = common::minTargetAltitude(), .sunAltitude = common::nightSunAltitude(), .planet = false};
}

NightLimits nightLimitsFor(const SkyTargetRef& target) {
  if (target.body) return {.minAltitude = 0, .sunAltitude = -4, .planet = true};
  return nightRulesFromSettings();
}

}  // namespace orvane::planning
