/*
 * Chooses the centre and zoom that frame a transit corridor on the map and converts its coordinate
 * pairs to points.
 */
#include "aerospace/station_transits/core/station_transit_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::aerospace {
namespace {

constexpr double kEquatorMetresPerPixelAtZoom0 = 156543.03392;
constexpr double kCorridorPixels = 390;

}  // namespace

double zoomForCorridorWidth(double radiusKm, double latitude) {
  const double radius = std::clamp(radiusKm, 20.0, 500.0);
  // Near the poles the cosine approaches zero; the floor keeps the logarithm finite.
  const double cosine = std::clamp(std::abs(std::cos(latitude * std::numbers::pi / 180)), 0.05, 1.0);
  // Ground metres per pixel halve with each zoom level, hence the base 2 logarithm. An 80 km
  // radius at the equator gives log2(61051783 / 160000), about 8.58.
  const double zoom = std::log2(cosine * kEquatorMetresPerPixelAtZoom0 * kCorridorPixels / (2 * radius * 1000));
  return std::clamp(zoom, 3.0, 13.0);
}

std::vector<common::GeoPoint> pathPointsToGeoPoints(const std::vector<std::array<double, 2>>& pairs) {
  std::vector<common::GeoPoint> points;
  points.reserve(pairs.size());
  for (const auto& [latitude, longitude] : pairs) points.push_back(common::GeoPoint{latitude, longitude});
  return points;
}

common::GeoPoint stationPlanningPlace(std::optional<common::GeoPoint> mapTarget,
                                      std::optional<common::GeoPoint> currentLocation) {
  if (mapTarget) return *mapTarget;
  if (currentLocation) return *currentLocation;
  return common::GeoPoint{0, 0};
}

}  // namespace orvane::aerospace
