/*
 * Builds one cloud level's grid of colours, sight-line clearance and open-sky shares around a
 * camera. computeLitCloudGrid fixes the grid's origin and size, gives every cell its unlit
 * defaults and then overwrites the cells near enough to the camera. Sunlight is decided per cell
 * after its cover and clearance are known, so an unlit cell still counts for those two. The
 * clearance alone is smoothed, once all cells are filled.
 */
#include "weather/camera_cloud/core/lit_cloud_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "weather/camera_cloud/core/cloud_path_geometry.h"

namespace orvane::weather {
namespace {

constexpr double kRowStep = 0.125;
constexpr double kSphereRadius = 6'371'000;
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kEdgeMargin = 20'000;

// One 1-2-1 pass along rows (across) or columns (down), through a scratch grid.
void smoothPass(std::vector<float>& grid, int rows, int columns, bool across) {
  // The results go to a second grid because each mean needs its neighbours as they were before the
  // pass.
  std::vector<float> scratch(grid.size());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      double sum = 0;
      double weight = 0;
      const auto add = [&](int row, int column, double w) {
        if (row < 0 || row >= rows || column < 0 || column >= columns) return;
        const float value = grid[static_cast<std::size_t>(row) * columns + column];
        if (std::isnan(value)) return;
        sum += w * value;
        weight += w;
      };
      // In an interior row 1, 0, 1 the middle becomes (2·0 + 1 + 1) / 4 = 0.5; a first cell has
      // one neighbour fewer and divides by 3. A NaN cell beside a finite one takes its neighbours'
      // mean.
      add(r, c, 2);
      if (across) {
        add(r, c - 1, 1);
        add(r, c + 1, 1);
      } else {
        add(r - 1, c, 1);
        add(r + 1, c, 1);
      }
      scratch[static_cast<std::size_t>(r) * columns + c] =
          weight > 0 ? static_cast<float>(sum / weight) : std::numeric_limits<float>::quiet_NaN();
    }
  }
  grid = std::move(scratch);
}

}  // namespace

void smoothGrid121(std::vector<float>& grid, int rows, int columns) {
  if (rows <= 0 || columns <= 0 || grid.size() < static_cast<std::size_t>(rows) * columns) return;
  for (int pass = 0; pass < 2; ++pass) {
    smoothPass(grid, rows, columns, true);
    smoothPass(grid, rows, columns, false);
  }
}

LitCloudGrid computeLitCloudGrid(const LitCloudJob& job) {
  const GeoPoint& camera = job.camera;
  const double a = job.forecast.grid.longitudeStep / 2;
  // Meridians converge away from the equator, so the half-width in longitude is g / f; the lower
  // limit of 0.05 keeps it finite at the poles, at most 20 times g.
  const double f = std::clamp(std::abs(std::cos(camera.latitude / kDegrees)), 0.05, 1.0);
  const double g = job.radius / kSphereRadius * kDegrees;
  // Indices count from latitude and longitude 0, so cells stay on the same lattice when the camera
  // moves. For latitude 50 and g = 1.8, r0 = floor(48.2 / 0.125) = 385, and 31 rows run from
  // 48.125 to 51.875.
  const auto r0 = static_cast<long long>(std::floor((camera.latitude - g) / kRowStep));
  const auto c0 = static_cast<long long>(std::floor((camera.longitude - g / f) / a));
  const int rows = static_cast<int>(std::ceil((camera.latitude + g - kRowStep * r0) / kRowStep)) + 1;
  const int columns = static_cast<int>(std::ceil((camera.longitude + g / f - a * c0) / a)) + 1;

  LitCloudGrid result;
  result.camera = camera;
  result.firstLatitude = kRowStep * r0;
  result.firstLongitude = a * c0;
  result.rowStep = kRowStep;
  result.columnStep = a;
  result.rows = rows;
  result.columns = columns;

  const UnitColour aerosol = aerosolCoefficients();
  const UnitColour base = skyBaseColour(sunElevationAtCell(job.sunDirection, camera));
  const std::uint32_t defaultColour = packCellColour(base, std::nullopt, 0);
  const std::size_t count = static_cast<std::size_t>(rows) * columns;
  result.colours.assign(count, defaultColour);
  result.clearance.assign(count, 1.0F);
  result.openSky.assign(count, 0.0F);

  double highest = std::numeric_limits<double>::quiet_NaN();
  int lit = 0;
  int open = 0;
  for (int l = 0; l < rows; ++l) {
    for (int k = 0; k < columns; ++k) {
      const std::size_t index = static_cast<std::size_t>(l) * columns + k;
      // Latitudes are held short of the poles and longitudes wrapped for the lookups, while
      // firstLongitude stays unwrapped.
      const GeoPoint cell{std::clamp(kRowStep * (r0 + l), -89.9, 89.9), intoWorldLongitude(a * (c0 + k))};
      if (distanceAndBearing(camera, cell).distance > job.radius + kEdgeMargin) continue;
      const double cover = cloudValueAtLevels(job.forecast.grid, cell, job.level);
      // std::max would keep a NaN first argument, so the first real cover has to replace the NaN
      // start.
      if (!std::isnan(cover)) highest = std::isnan(highest) ? cover : std::max(highest, cover);
      const double baseHeight = cloudLevelHeightMeters(job.forecast, job.level);
      result.clearance[index] = static_cast<float>(cloudVisibilityFromCamera(job, cell, baseHeight));
      const double elevation = sunElevationAtCell(job.sunDirection, cell);
      const std::optional<UnitColour> light = sunlightColour(aerosol, elevation, baseHeight);
      if (!light) continue;
      const double weight = cloudLitIntensity(elevation, baseHeight);
      if (!(std::isnan(weight) || weight > 0)) continue;
      const double lightShare = sunlitTransmission(job, cell, baseHeight, elevation).lit;
      const double openShare = openSkyTowardsSun(job, cell);
      result.colours[index] = packCellColour(base, light, weight * lightShare);
      result.openSky[index] = static_cast<float>(openShare);
      ++lit;
      if (openShare > 1.0 / 3) ++open;
    }
  }
  smoothGrid121(result.clearance, rows, columns);
  result.highestCover = highest;
  result.openLitShare = lit > 0 ? static_cast<double>(open) / lit : 0;
  return result;
}

}  // namespace orvane::weather
