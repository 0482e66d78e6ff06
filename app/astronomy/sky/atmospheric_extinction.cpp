/*
 * Turns altitude into air mass and scales its excess over 1 into stops; the floor at 0 absorbs an
 * air mass below 1.
 */
#include "astronomy/sky/atmospheric_extinction.h"

#include <algorithm>

#include "astronomy/sky/kasten_young_airmass.h"

namespace orvane::astro::sky {

double extinctionLossEv(std::optional<double> extinctionCoefficient, double altitudeDeg) {
  const double k = extinctionCoefficient.value_or(kClearSkyExtinction);
  return std::max(0.0, k * 1.3288 * (kastenYoungAirmass(altitudeDeg) - 1));
}

}  // namespace orvane::astro::sky
