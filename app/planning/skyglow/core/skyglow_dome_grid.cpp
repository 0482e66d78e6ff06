/*
 * Builds a dome from light sources in one pass, followed by a scaling step. Near sources go into a
 * single sum and far ones into the grid, so no source counts in both. Only the grid is divided by
 * its peak; the local glow comes from the unscaled sum and keeps its absolute meaning.
 */
#include "planning/skyglow/core/skyglow_dome_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {

SkyglowDome computeDomeGrid(const std::vector<LightSource>& sources, const std::vector<double>& horizon) {
  constexpr int bins = SkyglowDome::kAzimuthBins;
  SkyglowDome dome;
  dome.horizonProfile = horizon;
  const auto n = static_cast<long>(horizon.size());
  double nearSum = 0;
  for (const LightSource& source : sources) {
    const double d = source.distanceKm;
    const double weight = source.radiance * std::pow(std::max(d, 3.0), -2.5) * std::exp(-d / 45);
    if (!(weight > 0)) continue;
    if (d < kLocalGlowKm) {
      nearSum += weight;
      continue;
    }
    // Width of the falloff in degrees: about 18 at 25 km but 2.4 at 200 km, so distant towns hug
    // the horizon.
    const double spread = std::max(0.7 * std::atan2(12.0, d) * 180 / std::numbers::pi, 2.0);
    const long centre = std::lround(source.bearing / 360 * bins);
    // Five bins either side cover 20 degrees, where the weight has fallen to about 0.004.
    for (int k = -5; k <= 5; ++k) {
      const int sector = static_cast<int>(((centre + k) % bins + bins) % bins);
      const double azimuthWeight = std::exp(-(4.0 * k) * (4.0 * k) / 72);
      double ground = 0;
      if (n > 0) {
        const double sectorAzimuth = std::fmod(4.0 * sector, 360.0);
        ground = horizon[static_cast<std::size_t>(((std::lround(sectorAzimuth / 360 * n) % n) + n) % n)];
      }
      for (int e = 0; e < SkyglowDome::kAltitudeBins; ++e) {
        const double altitude = skyglowAltitudeOfBin(e);
        if (altitude < ground) continue;
        dome.glowGrid[sector][e] += azimuthWeight * weight * std::exp(-altitude / spread);
      }
    }
  }
  double largest = 0;
  for (const auto& column : dome.glowGrid) largest = std::max(largest, *std::max_element(column.begin(), column.end()));
  // With no far light the grid stays zero and must not be divided.
  if (largest > 0) {
    for (auto& column : dome.glowGrid) {
      for (double& value : column) value /= largest;
    }
  }
  dome.localGlow = 1 - std::exp(-nearSum / 220);
  return dome;
}

}  // namespace orvane::planning
