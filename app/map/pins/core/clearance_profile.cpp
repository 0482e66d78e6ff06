/*
 * Samples the terrain along the line between two pins and finds places on the resulting profile.
 * clearanceProfileTiles and buildClearanceProfile walk the same positions through positionAt and
 * cellOf, so the cells listed by the first are exactly those the second asks its lookup for. The
 * sample fractions then serve nearestSampleIndex, which searches by them.
 */
#include "map/pins/core/clearance_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "common/geo/geodesy.h"
#include "geodata/elevation/core/hgt_tile_sampling.h"

namespace orvane::map {

namespace {

// The position at fraction j / 95 of the straight line (in degrees) from a to b.
common::GeoPoint positionAt(const common::GeoPoint& a, const common::GeoPoint& b, int j) {
  // Dividing by one less than the count puts the first and last positions exactly on the pins.
  const double t = static_cast<double>(j) / (kClearancePositions - 1);
  return {a.latitude + (b.latitude - a.latitude) * t, a.longitude + (b.longitude - a.longitude) * t};
}

// floor, not a plain cast, because a cast rounds towards zero: latitude -0.5 belongs to the cell
// with corner -1, not 0.
std::pair<int, int> cellOf(const common::GeoPoint& point) {
  return {static_cast<int>(std::floor(point.latitude)), static_cast<int>(std::floor(point.longitude))};
}

}  // namespace

std::vector<std::pair<int, int>> clearanceProfileTiles(const common::GeoPoint& camera, const common::GeoPoint& scene) {
  // The set drops the repeats from neighbouring positions and sorts by latitude, then longitude.
  std::set<std::pair<int, int>> cells;
  for (int j = 0; j < kClearancePositions; ++j) cells.insert(cellOf(positionAt(camera, scene, j)));
  return {cells.begin(), cells.end()};
}

std::optional<ClearanceProfile> buildClearanceProfile(const ClearanceInputs& inputs, const HgtTileLookup& tileAt) {
  const auto& a = inputs.camera;
  const auto& b = inputs.scene;
  // Checked before cellOf runs, since casting a NaN or infinite floor to int is undefined.
  if (!std::isfinite(a.latitude) || !std::isfinite(a.longitude) || !std::isfinite(b.latitude) ||
      !std::isfinite(b.longitude)) {
    return std::nullopt;
  }
  ClearanceProfile profile;
  profile.distance = common::distanceBetween(a, b);
  constexpr int kLast = kClearancePositions - 1;
  for (int j = 0; j < kClearancePositions; ++j) {
    const common::GeoPoint point = positionAt(a, b, j);
    const auto [cellLat, cellLng] = cellOf(point);
    const geodata::HgtTile* tile = tileAt(cellLat, cellLng);
    // A skipped position leaves a gap without shifting the others, because each distance comes
    // from j and not from the sample count.
    if (tile == nullptr) continue;
    profile.samples.push_back(
        {profile.distance * j / kLast, geodata::sampleHgtTile(*tile, point.latitude, point.longitude), point});
  }
  if (profile.samples.size() < 2) return std::nullopt;
  // The first sample is the first position with a loaded tile, so it can lie away from the pin
  // when the pin's own tile is missing.
  const double cameraGround = inputs.cameraGroundOverride.value_or(profile.samples.front().elevation);
  const double sceneGround = inputs.sceneGroundElevation.value_or(profile.samples.back().elevation);
  profile.eyeElevation = cameraGround + inputs.cameraEyeElevation;
  profile.sceneTopElevation = sceneGround + inputs.sceneHeight.value_or(0.0);
  return profile;
}

double profileSampleFraction(const ClearanceProfile& profile, std::size_t index) {
  const auto count = profile.samples.size();
  if (index >= count) return 0.0;
  // A NaN distance also divides, as the chart then has no usable positions.
  if (profile.distance > 0 || std::isnan(profile.distance)) return profile.samples[index].along / profile.distance;
  return count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
}

std::size_t nearestSampleIndex(const ClearanceProfile& profile, double fraction) {
  std::size_t best = 0;
  double bestGap = std::numeric_limits<double>::infinity();
  for (std::size_t j = 0; j < profile.samples.size(); ++j) {
    const double gap = std::abs(profileSampleFraction(profile, j) - fraction);
    // The strict comparison keeps the first of equal gaps; NaN gaps never pass it, so a profile
    // with only those yields 0.
    if (gap < bestGap) {
      bestGap = gap;
      best = j;
    }
  }
  return best;
}

}  // namespace orvane::map
