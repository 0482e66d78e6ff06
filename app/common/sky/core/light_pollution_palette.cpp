#include "common/sky/core/light_pollution_palette.h"

namespace orvane::common::inline sky {

namespace {

// Class limits of the layer in µcd/m², each about double the one before.
constexpr double kThresholds[] = {1.74, 3.48, 6.96, 13.9, 27.8, 55.7, 111, 223, 445, 890, 1780, 3560, 7130};

}  // namespace

std::size_t lightPollutionColourIndex(double brightness) {
  const double micro = brightness * 1000;
  for (std::size_t i = 0; i < std::size(kThresholds); ++i) {
    if (micro < kThresholds[i]) return i;
  }
  return std::size(kThresholds);
}

}  // namespace orvane::common::sky
