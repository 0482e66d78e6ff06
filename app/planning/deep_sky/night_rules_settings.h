#pragma once

#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/core/night_target_year.h"

namespace orvane::planning {

// "minTargetAltitude" and "nightSunAltitude" of the ephemeris settings as they
// are now, not a planet.
NightLimits nightRulesFromSettings();

// The rules of a year-visibility request: 0°, −4° and planet for a target that
// is a solar-system body whatever the settings say, else the settings' rules.
NightLimits nightLimitsFor(const SkyTargetRef& target);

}  // namespace orvane::planning
