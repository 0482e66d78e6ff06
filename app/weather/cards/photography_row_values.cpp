/*
 * Runs the risk and score functions on one forecast hour and gathers their results as optional
 * numbers for the photography rows.
 */
#include "weather/cards/photography_row_values.h"

#include "weather/cards/core/photography_risks.h"
#include "weather/cards/core/weather_metric_scores.h"

namespace orvane::weather {
namespace {

// Keeps an absent value absent instead of turning it into 0, which would read as a real score.
std::optional<double> asNumber(std::optional<int> value) {
  return value ? std::optional<double>(*value) : std::nullopt;
}

}  // namespace

PhotographyRowValues photographyRowValues(const ForecastHour& hour) {
  // Designated initialisers must follow the order in which PhotographyRowValues declares its
  // fields.
  return {.lensFrost = asNumber(lensFrostRisk(hour)),
          .cameraHeat = asNumber(cameraHeatRisk(hour)),
          .batteryFreeze = asNumber(batteryFreezeRisk(hour)),
          .tripodTip = asNumber(windTipRisk(hour)),
          .droneStall = asNumber(droneStallRisk(hour)),
          .contrail = asNumber(contrailScore(hour)),
          .lowFog = lowFogChance(hour),
          .telephotoClarity = asNumber(telephotoClarityScore(hour)),
          .colourVibrancy = asNumber(colourVibrancyScore(hour)),
          .cloudInstability = asNumber(cloudInstabilityScore(hour))};
}

}  // namespace orvane::weather
