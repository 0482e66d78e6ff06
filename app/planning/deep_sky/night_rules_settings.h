#pragma once

#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/core/year_visibility.h"

namespace orvane::planning {

// "minTargetAltitude" and "nightSunAltitude" of the ephemeris settings as they
// are now, not a planet.
NightRules nightRulesFromSettings();

// The rules of a year-visibility request: 0°, −4° and planet for a target that
// is a solar-system body whatever the settings say, else the settings' rules.
NightRules nightRulesForRequest(const SkyTargetRef& target);

}  // namespace orvane::planning
