#include "planning/deep_sky/night_rules_settings.h"

#include "common/settings/ephemeris_settings.h"

namespace orvane::planning {

NightRules nightRulesFromSettings() {
  return {.minAltitude = common::minTargetAltitude(), .sunAltitude = common::nightSunAltitude(), .planet = false};
}

NightRules nightRulesForRequest(const SkyTargetRef& target) {
  if (target.body) return {.minAltitude = 0, .sunAltitude = -4, .planet = true};
  return nightRulesFromSettings();
}

}  // namespace orvane::planning
