#include "viewfinder/sky/core/star_appearance.h"

#include <algorithm>
#include <cmath>

#include "astronomy/sky/kasten_young_airmass.h"

namespace orvane::viewfinder {
namespace {

constexpr double kExtinctionPerAirMass = 0.2;  // V band, clean air at sea level
constexpr double kNightSkyBrightness = 21.5;   // magnitudes per square arc second
constexpr double kDayOverNight = 17.5;         // the day sky, magnitudes brighter
constexpr double kFadeMagnitudes = 1.0;

}  // namespace

// Schaefer (1990), PASP 102, 212: the naked-eye limit against a sky of B
// magnitudes per square arc second. The share comes from the displayed
// gradient's colours, which follow the eye's (logarithmic) sense of
// brightness, so it is spread evenly over the magnitudes from night to day.
double nakedEyeLimitingMagnitude(double skyBrightness) {
  const double sky = kNightSkyBrightness - kDayOverNight * std::clamp(skyBrightness, 0.0, 1.0);
  return 7.93 - 5 * std::log10(std::pow(10, 4.316 - sky / 5) + 1);
}

std::optional<StarAppearance> starAppearance(double magnitude, double apparentAltitude, double skyBrightness) {
  const double seen = magnitude + kExtinctionPerAirMass * (astro::sky::kastenYoungAirmass(std::max(0.0, apparentAltitude)) - 1);
  const double margin = nakedEyeLimitingMagnitude(skyBrightness) - seen;
  if (margin <= 0) return std::nullopt;
  return StarAppearance{.radius = std::clamp(3.0 - 0.5 * seen, 0.7, 3.6),
                        .opacity = std::min(1.0, margin / kFadeMagnitudes)};
}

}  // namespace orvane::viewfinder
