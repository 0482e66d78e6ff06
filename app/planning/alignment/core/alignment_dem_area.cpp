/*
 * Works out how much terrain around a target matters for spots that see its top at a low angle,
 * and wraps an elevation grid so that the target's own ground height is respected. The request
 * starts from the target's rise above the eye, turns it into a near and a far reach, and spans a
 * box from the far one. The tile count and area key are derived from that box on each call. Two
 * small helpers pick a map zoom and an hour offset.
 */
#include "planning/alignment/core/alignment_dem_area.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/geo/geodesy.h"
#include "geodata/elevation/core/terrain_analyses.h"

namespace orvane::planning {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMaxFarReach = 100'000;
constexpr double kLowestSightAngle = 0.1;  // degrees

}  // namespace

int DemAreaRequest::tileCount() const { return geodata::demAreaTileCount(box.south, box.north, box.west, box.east); }

std::string DemAreaRequest::areaKey() const {
  return geodata::demAreaKey(box.south, box.north, box.west, box.east, nearReach, farReach);
}

DemAreaRequest demAreaRequest(const common::GeoPoint& target, double eyeHeight, double maxElevation,
                              double targetRise) {
  DemAreaRequest request;
  request.target = target;
  const double h = std::max(0.0, targetRise - eyeHeight);
  // When the top is not above the eye, or the elevation limit is not positive, both reaches keep
  // their default values.
  if (h > 0 && maxElevation > 0) {
    request.nearReach = h / std::tan(maxElevation * kDegToRad);
    // With h = 100 m and a limit of 10°, near is about 567 m and far about 57.3 km; h = 200 m
    // would give 114.6 km and is capped at 100 km. The outer max keeps far from dropping below
    // near.
    request.farReach =
        std::max(request.nearReach, std::min(h / std::tan(kLowestSightAngle * kDegToRad), kMaxFarReach));
  }
  const double reach = request.farReach;
  request.box.north = common::destinationPoint(target, reach, 0).latitude;
  request.box.east = common::destinationPoint(target, reach, 90).longitude;
  request.box.south = common::destinationPoint(target, reach, 180).latitude;
  request.box.west = common::destinationPoint(target, reach, 270).longitude;
  return request;
}

TargetGroundTerrain::TargetGroundTerrain(std::shared_ptr<const common::ElevationGrid> base,
                                         const common::GeoPoint& target, double groundElevation)
    : base_(std::move(base)), target_(target), ground_(groundElevation) {}

std::optional<double> TargetGroundTerrain::elevationAt(double latitude, double longitude) const {
  // Only the exact target coordinates get the given ground height; a point even slightly off reads
  // the base grid, which must not be null.
  if (latitude == target_.latitude && longitude == target_.longitude) return ground_;
  return base_->elevationAt(latitude, longitude);
}

std::optional<double> TargetGroundTerrain::highestElevation() const {
  const std::optional<double> base = base_->highestElevation();
  if (!base) return std::nullopt;
  // The ground override can stand above the whole base grid, so it has to count towards the
  // maximum.
  return std::max(*base, ground_);
}

std::optional<double> zoomShowingDistance(double latitude, double farthestDistance) {
  if (!(farthestDistance > 0) && !std::isnan(farthestDistance)) return std::nullopt;
  // Metres per pixel at zoom 0 on the equator (Web Mercator, 256-pixel tiles).
  const double zoom = std::log2(std::cos(latitude * kDegToRad) * 156'543.03392 * 320 / (1.2 * farthestDistance));
  if (std::isnan(zoom)) return std::nullopt;
  // On the equator, 10 km gives log2(4174), about zoom 12.03. An infinite distance gives minus
  // infinity and is held at 3.
  return std::clamp(zoom, 3.0, 18.0);
}

double offsetHoursFromLongitude(double longitude) {
  // One hour per 15° of longitude: 100° gives 6.67 and rounds to 7.
  return std::clamp(std::round(longitude / 15.0), -12.0, 14.0);
}

}  // namespace orvane::planning
