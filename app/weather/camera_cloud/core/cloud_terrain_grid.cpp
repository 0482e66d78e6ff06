/*
 * Works out the terrain box around a camera, fills a height lattice from an elevation mosaic, and
 * reads heights back by interpolation. The box's west and east edges may lie outside -180..180, so
 * that east stays above west across the antimeridian. Sampling therefore wraps each longitude for
 * the mosaic, while reading shifts the point into the grid's own range. An unknown height stays
 * NaN from sampling through to reading.
 */
#include "weather/camera_cloud/core/cloud_terrain_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr double kLatticeStep = 0.02;
// 600 km in degrees of the 6,371 km sphere.
constexpr double kRegionHalfSide = 5.395929635512383;

// Shortest decimal form, so that equal boxes give equal keys.
std::string decimalText(double value) {
  // Six decimals are written and then trimmed: 41.500000 becomes 41.5, and 41.000000 loses its
  // point as well. Negative zero has to match zero, or one box could get two keys.
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

}  // namespace

double intoWorldLongitude(double longitude) {
  if (longitude >= -180 && longitude <= 180) return longitude;
  // Whole turns at once: a far-off value would take ages one turn at a time.
  longitude = std::fmod(longitude, 360.0);
  // fmod keeps the sign and leaves less than one turn, so a single correction is enough: 550
  // becomes 190, then -170.
  if (longitude > 180) longitude -= 360;
  if (longitude < -180) longitude += 360;
  return longitude;
}

double CloudTerrainGrid::heightAt(const GeoPoint& point) const {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (rows <= 0 || columns <= 0) return kNaN;
  // The grid may run past the antimeridian, so the longitude is taken within
  // one turn east of its west edge.
  double longitude = point.longitude;
  // With west at 170, a longitude of -175 becomes 185, which is column 750.
  if (longitude < west) longitude += 360 * std::ceil((west - longitude) / 360);
  if (longitude > west + 360) longitude -= 360 * std::ceil((longitude - west - 360) / 360);
  const double r = (point.latitude - south) / rowStep;
  const double c = (longitude - west) / columnStep;
  // Written as a negated test so that a NaN coordinate is rejected too, before the casts to int.
  if (!(r >= 0 && c >= 0 && r <= rows - 1 && c <= columns - 1)) return kNaN;
  // A point on the last row uses the cell before it with a fraction of 1; a single-row grid uses
  // its row twice.
  const int r0 = std::min(static_cast<int>(std::floor(r)), std::max(rows - 2, 0));
  const int c0 = std::min(static_cast<int>(std::floor(c)), std::max(columns - 2, 0));
  const int r1 = std::min(r0 + 1, rows - 1);
  const int c1 = std::min(c0 + 1, columns - 1);
  const double fr = r - r0;
  const double fc = c - c0;
  const auto at = [&](int row, int column) { return static_cast<double>(heights[row * columns + column]); };
  // A NaN corner spreads even when its weight is 0.
  const double southEdge = at(r0, c0) * (1 - fc) + at(r0, c1) * fc;
  const double northEdge = at(r1, c0) * (1 - fc) + at(r1, c1) * fc;
  return southEdge * (1 - fr) + northEdge * fr;
}

CloudTerrainRegion cloudTerrainRegion(const GeoPoint& camera) {
  const double h = kRegionHalfSide;
  CloudTerrainRegion region;
  region.south = std::floor(2 * std::max(camera.latitude - h, -85.0)) / 2;
  region.north = std::ceil(2 * std::min(camera.latitude + h, 85.0)) / 2;
  // Degrees of longitude shrink with the cosine, so at 60 degrees the half width doubles to about
  // 10.8. The floor of 0.1 caps it near 54 degrees close to the poles.
  const double c = std::clamp(std::abs(std::cos(camera.latitude * std::numbers::pi / 180)), 0.1, 1.0);
  const double w = h / c;
  region.west = std::floor(2 * (camera.longitude - w)) / 2;
  region.east = std::ceil(2 * (camera.longitude + w)) / 2;
  region.key = decimalText(region.south) + "," + decimalText(region.north) + "," + decimalText(region.west) + "," +
               decimalText(region.east);
  return region;
}

CloudTerrainGrid sampleTerrainGrid(const geodata::TerrariumHeightGrid& mosaic, double north, double east,
                                   double south, double west) {
  CloudTerrainGrid grid;
  grid.south = south;
  grid.west = west;
  // The extra row puts the last one on or past the north edge: 11 degrees give 551 rows. The
  // lattice step must equal the struct's default rowStep and columnStep, which heightAt divides by
  // and which are not set here.
  grid.rows = static_cast<int>(std::ceil((north - south) / kLatticeStep)) + 1;
  grid.columns = static_cast<int>(std::ceil((east - west) / kLatticeStep)) + 1;
  grid.heights.assign(static_cast<std::size_t>(grid.rows) * grid.columns, std::numeric_limits<float>::quiet_NaN());
  double highest = 0;
  for (int j = 0; j < grid.rows; ++j) {
    const double latitude = south + kLatticeStep * j;
    for (int k = 0; k < grid.columns; ++k) {
      const double longitude = intoWorldLongitude(west + kLatticeStep * k);
      const std::optional<double> height = geodata::sampleTerrariumHeight(mosaic, latitude, longitude);
      if (!height) continue;
      grid.heights[static_cast<std::size_t>(j) * grid.columns + k] = static_cast<float>(*height);
      highest = std::max(highest, *height);
    }
  }
  grid.ceiling = highest + 200;
  return grid;
}

}  // namespace orvane::weather
