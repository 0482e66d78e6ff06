#include "planning/alignment/core/alignment_dem_area.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "common/geo/geodesy.h"

namespace orvane::planning {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMaxFarReach = 100'000;
constexpr double kLowestSightAngle = 0.1;  // degrees

std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

int DemAreaRequest::tileCount() const {
  const auto span = [](double low, double high) {
    return static_cast<int>(std::floor(high) - std::floor(low)) + 1;
  };
  return span(box.south, box.north) * span(box.west, box.east);
}

std::string DemAreaRequest::areaKey() const {
  return fixed(box.south, 6) + "," + fixed(box.north, 6) + "," + fixed(box.west, 6) + "," + fixed(box.east, 6) + "," +
         fixed(nearReach, 1) + "," + fixed(farReach, 1);
}

DemAreaRequest demAreaRequest(const common::GeoPoint& target, double eyeHeight, double maxElevation,
                              double targetRise) {
  DemAreaRequest request;
  request.target = target;
  const double h = std::max(0.0, targetRise - eyeHeight);
  if (h > 0 && maxElevation > 0) {
    request.nearReach = h / std::tan(maxElevation * kDegToRad);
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
  if (latitude == target_.latitude && longitude == target_.longitude) return ground_;
  return base_->elevationAt(latitude, longitude);
}

std::optional<double> measureTargetRise(const common::ElevationGrid& terrain, const common::GeoPoint& target,
                                        double radius) {
  const std::optional<double> own = terrain.elevationAt(target.latitude, target.longitude);
  if (!own) return std::nullopt;
  double lowest = *own;
  for (const double fraction : {0.35, 0.7, 1.0}) {
    for (int bearing = 0; bearing < 360; bearing += 15) {
      const common::GeoPoint p = common::destinationPoint(target, fraction * radius, bearing);
      if (const auto value = terrain.elevationAt(p.latitude, p.longitude)) lowest = std::min(lowest, *value);
    }
  }
  return std::max(0.0, *own - lowest);
}

std::optional<double> zoomShowingDistance(double latitude, double farthestDistance) {
  if (!(farthestDistance > 0) && !std::isnan(farthestDistance)) return std::nullopt;
  // Metres per pixel at zoom 0 on the equator (Web Mercator, 256-pixel tiles).
  const double zoom = std::log2(std::cos(latitude * kDegToRad) * 156'543.03392 * 320 / (1.2 * farthestDistance));
  if (std::isnan(zoom)) return std::nullopt;
  return std::clamp(zoom, 3.0, 18.0);
}

double offsetHoursFromLongitude(double longitude) {
  return std::clamp(std::round(longitude / 15.0), -12.0, 14.0);
}

}  // namespace orvane::planning
