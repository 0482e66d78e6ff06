#include "astronomy/sky/galactic_equator_tilt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::astro::sky {

double galacticEquatorTilt(const SkyArcPoint& core, const SkyArcPoint& before, const SkyArcPoint& after) {
  double azimuth1 = before.azimuth;
  double azimuth2 = after.azimuth;
  // The two neighbours straddle north when the core lies outside their
  // azimuth range: the larger azimuth is then measured west of north.
  if (core.azimuth < std::min(azimuth1, azimuth2) || core.azimuth > std::max(azimuth1, azimuth2)) {
    (azimuth1 > azimuth2 ? azimuth1 : azimuth2) -= 360;
  }
  if (azimuth1 == azimuth2) return 90;
  double tilt = std::atan((before.altitude - after.altitude) / (azimuth1 - azimuth2)) * 180 / std::numbers::pi;
  if (tilt < 0) tilt += 180;
  return tilt;
}

}  // namespace orvane::astro::sky
