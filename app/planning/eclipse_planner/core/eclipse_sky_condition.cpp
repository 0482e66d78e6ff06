#include "planning/eclipse_planner/core/eclipse_sky_condition.h"

namespace orvane::planning {

double skyConditionDimmingEv(SkyCondition condition) {
  switch (condition) {
    case SkyCondition::clear: return 0;
    case SkyCondition::lightHaze: return 0.7;
    case SkyCondition::haze: return 1.5;
    case SkyCondition::thinCloud: return 2.5;
    case SkyCondition::cloudy: return 4.0;
    case SkyCondition::overcast: return 6.0;
  }
  return 0;
}

AtmosphereEstimate effectiveAtmosphere(std::optional<SkyCondition> userPick,
                                       const std::optional<AtmosphereEstimate>& forecast) {
  if (userPick) {
    const double dimming = skyConditionDimmingEv(*userPick);
    return {kClearSkyAtmosphere.extinctionCoefficient, dimming, dimming >= kHeavyCloudDimmingEv};
  }
  return forecast.value_or(kClearSkyAtmosphere);
}

}  // namespace orvane::planning
