/*
 * Finds the night-light tile of a place, builds its request path, merges several tiles pixel by
 * pixel and turns lit pixels into light sources. Column and row follow the Web-Mercator
 * projection, and addLitPixels runs the same formulas backwards to place each pixel on the ground.
 * The column and row passed to it must therefore be those of the tile whose bytes it gets.
 */
#include "planning/skyglow/core/night_light_tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::planning {
namespace {

constexpr double kNearestKm = 0.3;
constexpr double kFarthestKm = 200;

}  // namespace

// Longitude 0 gives column 64; longitudes from -180 up to, but not including, 180 stay within 0 to
// 127.
int nightLightTileColumn(double longitude) {
  return static_cast<int>(std::floor((longitude + 180) / 360 * kNightLightTilesPerSide));
}

// The logarithm is asinh(t) written out. Rows count from the north, so the equator gives row 64
// and southern latitudes give larger ones.
int nightLightTileRow(double latitude) {
  const double phi = latitude * std::numbers::pi / 180;
  const double t = std::tan(phi);
  return static_cast<int>(
      std::floor((1 - std::log(t + std::sqrt(t * t + 1)) / std::numbers::pi) / 2 * kNightLightTilesPerSide));
}

std::string nightLightTilePath(const base::CalendarDate& date, int column, int row) {
  return "/wmts/epsg3857/best/VIIRS_SNPP_DayNightBand_At_Sensor_Radiance/default/" + date.isoText() +
         "/GoogleMapsCompatible_Level8/7/" + std::to_string(row) + "/" + std::to_string(column) + ".png";
}

void addLitPixels(const std::vector<std::uint8_t>& tile, int column, int row, std::vector<LightSource>& sources,
                  double latitude, double longitude) {
  constexpr int n = kNightLightTilePixels;
  if (tile.size() != static_cast<std::size_t>(n) * n) return;
  for (int j = 0; j < n; ++j) {
    // The added 0.5 aims at the pixel's centre. Latitude depends only on the pixel row, so it is
    // computed once per row.
    const double mercator = std::numbers::pi - 2 * std::numbers::pi * (row + (j + 0.5) / n) / kNightLightTilesPerSide;
    const double pixelLatitude = std::atan(std::sinh(mercator)) * 180 / std::numbers::pi;
    for (int l = 0; l < n; ++l) {
      const int value = tile[static_cast<std::size_t>(j) * n + l];
      if (value <= kNightLightFloor) continue;
      const double pixelLongitude = (column + (l + 0.5) / n) / kNightLightTilesPerSide * 360 - 180;
      const double distance = common::greatCircleDistanceKm(latitude, longitude, pixelLatitude, pixelLongitude);
      if (!(distance >= kNearestKm && distance <= kFarthestKm)) continue;
      sources.push_back({.bearing = common::initialBearing(latitude, longitude, pixelLatitude, pixelLongitude),
                         .distanceKm = distance,
                         .radiance = static_cast<double>(value - kNightLightFloor)});
    }
  }
}

// With an even count the upper of the two middle values wins: 4 and 10 give index 1, so 10. The
// first tile sets the output size, so it supplies at least one value for each pixel and the index
// stays valid.
std::optional<std::vector<std::uint8_t>> medianTile(std::vector<std::vector<std::uint8_t>> tiles) {
  if (tiles.empty()) return std::nullopt;
  if (tiles.size() == 1) return std::move(tiles.front());
  std::vector<std::uint8_t> out(tiles.front().size());
  std::vector<std::uint8_t> values;
  values.reserve(tiles.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    values.clear();
    for (const auto& tile : tiles) {
      if (i < tile.size()) values.push_back(tile[i]);
    }
    std::sort(values.begin(), values.end());
    out[i] = values[values.size() / 2];
  }
  return out;
}

}  // namespace orvane::planning
