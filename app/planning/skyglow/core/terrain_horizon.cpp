/*
 * Computes the terrain horizon around a place from a set of elevation tiles keyed by name.
 * elevationTileNamesAround tells which tiles the set should hold; horizonProfileOf then walks
 * outwards along each whole degree, looks up heights through elevationAt and passes the result
 * through removeHorizonSpikes. A missing tile is no error: it only ends the walks that reach it.
 */
#include "planning/skyglow/core/terrain_horizon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "geodata/elevation/core/hgt_tile_sampling.h"

namespace orvane::planning {
namespace {

// Earth curvature over twice the radius of 6,371 km, reduced by refraction.
constexpr double kCurvatureDivisor = 12742000;
constexpr double kRefractionFactor = 0.87;

// Floor, not truncation, picks the tile: latitude -0.5 belongs to the tile at -1, not 0.
std::optional<std::string> tileNameAt(double latitude, double longitude) {
  if (!(latitude >= -90 && latitude <= 90) || !std::isfinite(longitude)) return std::nullopt;
  return geodata::formatHgtTileName(static_cast<int>(std::floor(latitude)), static_cast<int>(std::floor(longitude)));
}

}  // namespace

std::optional<double> sampleHgtTileBilinear(const geodata::HgtTile& tile, double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
  if (std::floor(latitude) != tile.latitude || std::floor(longitude) != tile.longitude) return std::nullopt;
  if (tile.intervals != kElevationTileIntervals) return std::nullopt;
  return geodata::sampleHgtTile(tile, latitude, longitude);
}

std::optional<double> elevationAt(const ElevationTileSet& set, double latitude, double longitude) {
  const std::optional<std::string> name = tileNameAt(latitude, longitude);
  if (!name) return std::nullopt;
  const auto found = set.find(*name);
  // An entry holding a null tile counts the same as an absent one.
  if (found == set.end() || !found->second) return std::nullopt;
  return sampleHgtTileBilinear(*found->second, latitude, longitude);
}

std::vector<double> removeHorizonSpikes(const std::vector<double>& profile) {
  const auto n = static_cast<long>(profile.size());
  if (n < 5) return profile;
  std::vector<double> out = profile;
  // Reads the untouched input rather than the output, so a lowered spike does not influence its
  // neighbours. Indices wrap, making 359 and 0 degrees adjacent.
  auto at = [&](long i) { return profile[static_cast<std::size_t>(((i % n) + n) % n)]; };
  for (long i = 0; i < n; ++i) {
    const double m = std::max({at(i - 2), at(i - 1), at(i + 1), at(i + 2)});
    // If the highest of the four neighbours is 5 degrees, a value of 20 exceeds 13 and becomes 7,
    // while 12 stays. Two adjacent peaks of similar height protect each other.
    if (profile[static_cast<std::size_t>(i)] > m + 8) out[static_cast<std::size_t>(i)] = m + 2;
  }
  return out;
}

std::vector<std::string> elevationTileNamesAround(double latitude, double longitude) {
  double south = latitude, north = latitude, west = longitude, east = longitude;
  for (int bearing = 0; bearing < 360; bearing += 45) {
    const common::GeoPoint p = common::destinationOnSphere(latitude, longitude, bearing, kHorizonReachKm * 1000);
    south = std::min(south, p.latitude);
    north = std::max(north, p.latitude);
    west = std::min(west, p.longitude);
    east = std::max(east, p.longitude);
  }
  // Clamping keeps the upper edges on real tiles: latitude 90 would otherwise give row 90, past
  // the last one, 89.
  auto rowOf = [](double v) { return std::clamp(static_cast<int>(std::floor(v)), -90, 89); };
  auto columnOf = [](double v) { return std::clamp(static_cast<int>(std::floor(v)), -180, 179); };
  std::vector<std::string> names;
  for (int row = rowOf(south); row <= rowOf(north); ++row) {
    for (int column = columnOf(west); column <= columnOf(east); ++column) {
      names.push_back(geodata::formatHgtTileName(row, column));
    }
  }
  return names;
}

std::vector<double> horizonProfileOf(const ElevationTileSet& set, double latitude, double longitude) {
  // When the height of the place itself is unknown, it counts as 0 metres.
  const double h0 = elevationAt(set, latitude, longitude).value_or(0);
  std::vector<double> profile(360, 0.0);
  for (int azimuth = 0; azimuth < 360; ++azimuth) {
    // Starting at 0 keeps the horizon from going negative where the land falls away.
    double best = 0;
    // Accumulated as the walk goes, so the last step lands near 49.8 km.
    for (double d = kHorizonStepKm; d <= kHorizonReachKm; d += kHorizonStepKm) {
      const common::GeoPoint p = common::destinationOnSphere(latitude, longitude, azimuth, d * 1000);
      const std::optional<double> h = elevationAt(set, p.latitude, p.longitude);
      // Terrain beyond a gap is ignored, but the best angle found before it is kept.
      if (!h) break;
      const double metres = d * 1000;
      // The drop grows with the square of the distance: at 20 km it is about 27 m, so a summit
      // 1000 m higher than the place appears at about 2.8 degrees.
      const double drop = metres * metres / kCurvatureDivisor * kRefractionFactor;
      best = std::max(best, std::atan2(*h - h0 - drop, metres) * 180 / std::numbers::pi);
    }
    profile[static_cast<std::size_t>(azimuth)] = best;
  }
  return removeHorizonSpikes(profile);
}

}  // namespace orvane::planning
