/*
 * Works out what a cloud band shows over one ground point, as a colour, an opacity and a shadow.
 * sampleCloudScene reads the cover first and stops with an empty sample if there is none; then the
 * Sun's altitude picks a tint, which the lit-cloud grid replaces where it has a cell.
 * cloudSceneSamplers wraps that function in one callable per scene. The colour parts are returned
 * already multiplied by the opacity.
 */
#include "weather/camera_cloud/core/cloud_scene_sampler.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "weather/camera_cloud/core/camera_cloud_geometry.h"
#include "weather/camera_cloud/core/sunlight_path.h"

namespace orvane::weather {
namespace {

// A longitude moved by whole turns to lie within half a turn of `middle`.
double longitudeNear(double longitude, double middle) {
  // For -179 and a middle of 179.5 the quotient rounds to -1, which gives 181.
  return longitude - 360 * std::round((longitude - middle) / 360);
}

// The lit-cloud grid's cell under a point, none outside the grid.
std::optional<std::size_t> litCellIndex(const LitCloudGrid& grid, const GeoPoint& point) {
  // A grid that does not hold its cells is not drawn from.
  const std::size_t cells =
      static_cast<std::size_t>(std::max(grid.rows, 0)) * static_cast<std::size_t>(std::max(grid.columns, 0));
  // The size checks guard the unchecked indexing in sampleCloudScene, and the negated comparisons
  // also turn away NaN steps.
  if (cells == 0 || grid.colours.size() != cells || grid.clearance.size() != cells || !(grid.rowStep > 0) ||
      !(grid.columnStep > 0)) {
    return std::nullopt;
  }
  // The first latitude and longitude are cell centres, so a cell reaches half a step to either
  // side and rounding finds it.
  const double middle = grid.firstLongitude + grid.columnStep * (grid.columns - 1) / 2;
  const double row = std::round((point.latitude - grid.firstLatitude) / grid.rowStep);
  const double column = std::round((longitudeNear(point.longitude, middle) - grid.firstLongitude) / grid.columnStep);
  // Tested while still floating point: NaN fails here, and converting a negative or oversized
  // value to an index would be undefined.
  if (!(row >= 0 && row < grid.rows && column >= 0 && column < grid.columns)) return std::nullopt;
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) + static_cast<std::size_t>(column);
}

}  // namespace

double coverGridValueAt(const CloudCoverGrid& grid, const GeoPoint& point) {
  if (grid.rows < 2 || grid.columns < 2 || !(grid.latitudeStep > 0) || !(grid.longitudeStep > 0)) return std::nan("");
  const double middle = grid.west + grid.longitudeStep * (grid.columns - 1) / 2;
  const double y = (point.latitude - grid.south) / grid.latitudeStep;
  const double x = (longitudeNear(point.longitude, middle) - grid.west) / grid.longitudeStep;
  if (!(y >= 0 && y <= grid.rows - 1 && x >= 0 && x <= grid.columns - 1)) return std::nan("");
  // On the far edge the cell is moved back by one so that row m + 1 exists: with 5 rows and y = 4,
  // m is 3 and v is 1, which yields the edge node itself.
  const int m = std::min(static_cast<int>(y), grid.rows - 2);
  const int n = std::min(static_cast<int>(x), grid.columns - 2);
  const auto at = [&grid](int row, int column) {
    return static_cast<double>(grid.values[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                                           static_cast<std::size_t>(column)]);
  };
  const double u = x - n;
  const double v = y - m;
  const double lower = at(m, n) + (at(m, n + 1) - at(m, n)) * u;
  const double upper = at(m + 1, n) + (at(m + 1, n + 1) - at(m + 1, n)) * u;
  return lower + (upper - lower) * v;
}

CloudLayerSample sampleCloudScene(const CloudBandScene& scene, const GeoPoint& point) {
  const double cover = coverGridValueAt(scene.coverGrid(), point);
  if (std::isnan(cover) || cover <= 0) return {};
  double alpha = std::clamp(cover / 100, 0.0, 1.0);
  const double sunAltitude = sunAltitudeFromDirection(point, scene.sunDirection());
  // The shadow below depends on this test even where the lit-cloud grid supplies the colour.
  const bool lit = sunAltitude > -cloudDipAngle(scene.height()) - kSunAltitudeOffsetDeg;
  UnitColour tint = lit ? sunlitCloudTint(sunAltitude) : skyScatterBase();
  const LitCloudGrid* raster = scene.raster().get();
  if (const std::optional<std::size_t> cell = raster ? litCellIndex(*raster, point) : std::nullopt) {
    const std::uint32_t argb = raster->colours[*cell];
    tint = {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0};
    const float clearance = raster->clearance[*cell];
    // A NaN clearance leaves the opacity as it is; otherwise a cover of 60 percent and a clearance
    // of 0.5 give 0.3.
    if (!std::isnan(clearance)) alpha *= std::clamp(static_cast<double>(clearance), 0.0, 1.0);
  }
  return CloudLayerSample{.red = tint[0] * alpha,
                          .green = tint[1] * alpha,
                          .blue = tint[2] * alpha,
                          .alpha = alpha,
                          .shadow = lit ? 0.0 : alpha * 0.5};
}

std::vector<CloudLayerSampler> cloudSceneSamplers(const std::vector<CloudBandScene>& scenes) {
  std::vector<CloudLayerSampler> samplers;
  samplers.reserve(scenes.size());
  for (const CloudBandScene& scene : scenes) {
    // The lambda holds a reference to the vector's element, so growing or moving elements of the
    // vector breaks it as much as destroying it.
    samplers.push_back([&scene](const GeoPoint& point, double) { return sampleCloudScene(scene, point); });
  }
  return samplers;
}

}  // namespace orvane::weather
