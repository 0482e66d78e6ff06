#include "common/sky/core/light_pollution_palette.h"

namespace orvane::common::inline sky {

std::size_t lightPollutionColourIndex(double brightness) {
  const double micro = brightness * 1000;
  for (std::size_t i = 0; i < std::size(kLightPollutionThresholds); ++i) {
    if (micro < kLightPollutionThresholds[i]) return i;
  }
  return std::size(kLightPollutionThresholds);
}

}  // namespace orvane::common::sky
