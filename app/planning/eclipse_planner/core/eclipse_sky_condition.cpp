/*
 * Supplies the atmosphere that exposures are planned for, either from a sky condition picked by
 * the user or from forecast figures. A pick replaces the forecast as a whole, including its
 * extinction, and the two are not blended. All functions are pure, so the caller finds the
 * forecast hour and passes its values on.
 */
#include "planning/eclipse_planner/core/eclipse_sky_condition.h"

#include <algorithm>
#include <cstdlib>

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
    // Of the six conditions only overcast, at 6.0, reaches the heavy limit of 5; cloudy stays
    // below it at 4.0.
    return {kClearSkyAtmosphere.extinctionCoefficient, dimming, dimming >= kHeavyCloudDimmingEv};
  }
  return forecast.value_or(kClearSkyAtmosphere);
}

AtmosphereEstimate atmosphereFromForecastHour(std::optional<double> aerosolOpticalDepth,
                                              std::optional<double> humidityPercent,
                                              std::optional<double> visibilityKm, double highCloudPercent,
                                              double lowCloudPercent, double midCloudPercent) {
  double base = 0.08;
  if (aerosolOpticalDepth) {
    base = 1.086 * *aerosolOpticalDepth;
  } else if (visibilityKm && *visibilityKm > 0) {
    base = 3 / *visibilityKm;
  }
  base = std::clamp(base, 0.0, 1.3);
  // The term grows from 0 at 80 % to 0.1 at 100 %, so 90 % adds 0.05.
  const double humidity =
      humidityPercent && *humidityPercent > 80 ? 0.1 * std::clamp((*humidityPercent - 80) / 20, 0.0, 1.0) : 0.0;
  // Low cover of 50 % and middle cover of 25 % give 3.5 + 1 = 4.5, which is heavy. High cloud adds
  // to the dimming but does not count towards heavy.
  const double lowMid = lowCloudPercent / 100 * 7 + midCloudPercent / 100 * 4;
  return {std::clamp(base + 0.12 + humidity, 0.1, 1.5), std::clamp(highCloudPercent / 100 * 2 + lowMid, 0.0, 9.0),
          lowMid >= 4};
}

std::optional<std::size_t> nearestForecastHour(std::span<const std::int64_t> hourTimesMs, std::int64_t targetMs) {
  std::optional<std::size_t> best;
  // Starting at the reach itself lets the comparison below reject farther hours and still accept
  // one exactly 3 hours away.
  std::int64_t bestGap = kForecastHourReachMs;
  for (std::size_t i = 0; i < hourTimesMs.size(); ++i) {
    const std::int64_t gap = std::llabs(hourTimesMs[i] - targetMs);
    if (gap <= bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

}  // namespace orvane::planning
