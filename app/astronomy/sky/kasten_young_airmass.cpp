#include "astronomy/sky/kasten_young_airmass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::astro::sky {

double kastenYoungAirmass(double altitudeDeg) {
  constexpr double kCap = 40;
  const double h = std::clamp(altitudeDeg, -1.0, 90.0);
  const double s = std::sin(h * std::numbers::pi / 180) + 0.50572 * std::pow(h + 6.07995, -1.6364);
  if (!(s > 0) || 1 / s > kCap) return kCap;
  return 1 / s;
}

}  // namespace orvane::astro::sky
