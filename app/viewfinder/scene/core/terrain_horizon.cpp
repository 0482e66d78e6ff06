/*
 * Reduces a cloud of terrain vertices to the highest altitude angle in each of 360 one-degree
 * azimuth bins. A first pass records the maximum per bin and marks the bins that received a
 * vertex. A second pass fills the unmarked bins from their nearest marked neighbours, going round
 * through north.
 */
#include "viewfinder/scene/core/terrain_horizon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kNone = -90;

int binOf(double azimuth) {
  // The second fmod brings negative angles into range: -0.5 becomes 359.5 and lands in bin 359.
  const double wrapped = std::fmod(std::fmod(azimuth, 360.0) + 360.0, 360.0);
  return std::clamp(static_cast<int>(std::floor(wrapped)), 0, 359);
}

}  // namespace

TerrainHorizon terrainHorizonOf(const std::vector<double>& positions, double eyeEast, double eyeNorth, double eyeUp) {
  TerrainHorizon horizon;
  horizon.altitude.fill(kNone);
  std::array<bool, 360> filled{};
  for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
    const double east = positions[i] - eyeEast;
    const double north = positions[i + 1] - eyeNorth;
    const double up = positions[i + 2] - eyeUp;
    const double ground = std::hypot(east, north);
    if (ground < 1) continue;
    const int bin = binOf(std::atan2(east, north) * kDegrees);
    horizon.altitude[bin] = std::max(horizon.altitude[bin], std::atan2(up, ground) * kDegrees);
    filled[bin] = true;
  }
  // The neighbour searches below stop only at a filled bin, so with none they would never end.
  if (std::none_of(filled.begin(), filled.end(), [](bool f) { return f; })) return horizon;
  const TerrainHorizon seen = horizon;
  for (int bin = 0; bin < 360; ++bin) {
    if (filled[bin]) continue;
    int before = bin;
    int after = bin;
    // Adding 359 steps one bin back without going negative, so bin 0 is followed by bin 359.
    do before = (before + 359) % 360; while (!filled[before]);
    do after = (after + 1) % 360; while (!filled[after]);
    horizon.altitude[bin] = std::max(seen.altitude[before], seen.altitude[after]);
  }
  return horizon;
}

}  // namespace orvane::viewfinder
