#pragma once

#include <optional>
#include <vector>

#include "astronomy/engine/red_spot.h"

namespace orvane::astro {

// Jupiter's equatorial radius, 71 492 km, in AU.
inline constexpr double kJupiterRadiusAu = 0.00047789450254521576;

// The night sample at which Jupiter's four large moons stand widest apart.
struct GalileanSpread {
  double jupiterRadii;  // the moons' spread along the J2000 x axis
  PlanetNightSample sample;
};

// Among the dark-sky samples of Jupiter (isDarkSkySample), the one with the
// widest spread of Io, Europa, Ganymede and Callisto; on equal spreads the
// earlier sample in the list. None when no sample qualifies.
std::optional<GalileanSpread> widestGalileanSpread(const std::vector<PlanetNightSample>& samples);

}  // namespace orvane::astro
