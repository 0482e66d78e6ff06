#include "astronomy/engine/galilean_spread.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astronomy/engine/jupiter_moons.h"

namespace orvane::astro {
namespace {

double spreadInJupiterRadii(const base::ZonedDateTime& instant) {
  // Universal time from the epoch milliseconds; the terrestrial time follows.
  const JupiterMoonsInfo moons = jupiterMoons(astroTimeFromEpochMillis(instant.millisecondsSinceEpoch()));
  const auto [lowest, highest] =
      std::minmax({moons.io.x, moons.europa.x, moons.ganymede.x, moons.callisto.x});
  return std::fabs(highest - lowest) / kJupiterRadiusAu;
}

}  // namespace

std::optional<GalileanSpread> widestGalileanSpread(const std::vector<PlanetNightSample>& samples) {
  std::optional<GalileanSpread> widest;
  for (const PlanetNightSample& sample : samples) {
    if (!isDarkSkySample(sample)) continue;
    const double spread = spreadInJupiterRadii(sample.time);
    if (!widest || spread > widest->jupiterRadii) widest = GalileanSpread{spread, sample};
  }
  return widest;
}

}  // namespace orvane::astro
