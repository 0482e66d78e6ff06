/*
 * Resamples one band's forecast cover onto a regular lattice around the camera. The extent is
 * worked out in degrees and snapped to whole steps, then each node is looked up in the forecast
 * and stored as a float.
 */
#include "weather/camera_cloud/core/cloud_cover_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "weather/camera_cloud/core/cloud_terrain_grid.h"

namespace orvane::weather {
namespace {

constexpr double kEarthRadius = 6'371'000;
constexpr double kRowStep = 0.25;

}  // namespace

CloudCoverGrid buildCloudCoverGrid(const CloudGrid& forecast, CloudBand band, const GeoPoint& camera, double radius) {
  CloudCoverGrid grid;
  grid.camera = camera;
  grid.latitudeStep = kRowStep;
  grid.longitudeStep = forecast.longitudeStep;
  // The result then has no rows, columns or values. The negated test also catches a NaN step.
  if (!(forecast.longitudeStep > 0) || !std::isfinite(radius)) return grid;
  // The lower limit bounds the widening in longitude near the poles to 20 times.
  const double k = std::clamp(std::abs(std::cos(camera.latitude * std::numbers::pi / 180)), 0.05, 1.0);
  const double r = radius / kEarthRadius * 180 / std::numbers::pi;
  const double step = forecast.longitudeStep;
  // Camera latitude 50.1 with r = 0.3 gives 49.75 after snapping and 49.5 with the spare row; six
  // rows then reach 50.75.
  grid.south = std::floor((camera.latitude - r) / kRowStep) * kRowStep - kRowStep;
  grid.rows = static_cast<int>(std::ceil((camera.latitude + r - grid.south) / kRowStep)) + 2;
  grid.west = std::floor((camera.longitude - r / k) / step) * step - step;
  grid.columns = static_cast<int>(std::ceil((camera.longitude + r / k - grid.west) / step)) + 2;
  grid.values.resize(static_cast<std::size_t>(grid.rows) * grid.columns);
  for (int j = 0; j < grid.rows; ++j) {
    for (int i = 0; i < grid.columns; ++i) {
      // Only the looked-up position is clamped and wrapped; west and the column positions may run
      // past 180 degrees, which keeps the lattice continuous.
      const GeoPoint node{std::clamp(grid.south + j * kRowStep, -89.9, 89.9), intoWorldLongitude(grid.west + i * step)};
      double value = cloudCoverAt(forecast, band, node);
      if (std::isnan(value) && cloudCoverageStatus(forecast, band, node) != CloudCoverageStatus::missing) value = 0;
      grid.values[static_cast<std::size_t>(j) * grid.columns + i] = static_cast<float>(value);
    }
  }
  return grid;
}

}  // namespace orvane::weather
