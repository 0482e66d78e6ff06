/*
 * Traces curves of pressure and temperature by stepping moistAdiabatTemperature from one pressure
 * to the next, each step starting at the temperature the last one returned, so a non-finite result
 * ends the curve.
 */
#include "weather/forecast/core/moist_adiabats.h"

#include <algorithm>
#include <cmath>

#include "weather/forecast/core/sounding_parcel_analysis.h"

namespace orvane::weather {

std::vector<map::SoundingPoint> buildMoistAdiabat(double t1000) {
  std::vector<map::SoundingPoint> curve;
  double t = moistAdiabatTemperature(t1000, 1000, 1050);
  double p = 1050;
  while (p >= 30 && std::isfinite(t)) {
    curve.push_back({p, t});
    const double next = std::max(p - 10, 30.0);
    // At 30 hPa the clamp gives 30 again; without this exit the loop would append that point
    // forever.
    if (next == p) break;
    t = moistAdiabatTemperature(t, p, next);
    p = next;
  }
  return curve;
}

std::vector<std::vector<map::SoundingPoint>> soundingMoistAdiabats() {
  std::vector<std::vector<map::SoundingPoint>> curves;
  for (const double t1000 : {-20.0, -10.0, 0.0, 10.0, 20.0, 30.0, 40.0}) curves.push_back(buildMoistAdiabat(t1000));
  return curves;
}

}  // namespace orvane::weather
