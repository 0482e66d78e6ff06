#include "geodata/elevation/core/terrarium_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::geodata {
namespace {

// Web Mercator unit-square position of a point (y from the north edge),
// without clamping the latitude.
double mercatorX(double longitude) { return (longitude + 180) / 360; }
double mercatorY(double latitude) {
  const double phi = latitude * std::numbers::pi / 180;
  return (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2;
}

int tileOf(double fraction, double n) {
  const double value = std::floor(fraction * n);
  return std::isfinite(value) ? static_cast<int>(std::clamp(value, -4.0 * n, 4.0 * n)) : 0;
}

}  // namespace

std::int16_t terrariumHeight(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const double metres = red * 256.0 + green + blue / 256.0 - 32768.0;
  return static_cast<std::int16_t>(std::clamp(std::round(metres), -32768.0, 32767.0));
}

TerrariumGrid makeTerrariumGrid(int zoom, double north, double east, double south, double west) {
  TerrariumGrid grid;
  grid.zoom = std::clamp(zoom, 0, 24);
  const double n = std::ldexp(1.0, grid.zoom);
  grid.firstTileX = tileOf(mercatorX(west), n);
  grid.firstTileY = tileOf(mercatorY(std::clamp(north, -89.999999, 89.999999)), n);
  grid.tilesAcross = std::clamp(tileOf(mercatorX(east), n) - grid.firstTileX + 1, 1, kTerrariumMaxTilesPerSide);
  grid.tilesDown =
      std::clamp(tileOf(mercatorY(std::clamp(south, -89.999999, 89.999999)), n) - grid.firstTileY + 1, 1,
                 kTerrariumMaxTilesPerSide);
  grid.heights.assign(std::size_t(grid.columns()) * std::size_t(grid.rows()), 0);
  return grid;
}

bool placeTerrariumTile(std::span<const std::uint8_t> rgba, TerrariumGrid& grid, int tileColumn, int tileRow) {
  if (tileColumn < 0 || tileColumn >= grid.tilesAcross || tileRow < 0 || tileRow >= grid.tilesDown) return false;
  const std::size_t stride = std::size_t(grid.columns());
  for (int r = 0; r < kTerrariumTileSide; ++r) {
    for (int c = 0; c < kTerrariumTileSide; ++c) {
      const std::size_t at = (std::size_t(r) * kTerrariumTileSide + c) * 4;
      if (at + 3 > rgba.size()) return false;
      grid.heights[std::size_t(tileColumn) * kTerrariumTileSide + c +
                   stride * (std::size_t(tileRow) * kTerrariumTileSide + r)] =
          terrariumHeight(rgba[at], rgba[at + 1], rgba[at + 2]);
    }
  }
  return true;
}

std::optional<double> terrariumElevationAt(const TerrariumGrid& grid, double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) >= 90) return std::nullopt;
  const double n = std::ldexp(1.0, grid.zoom);
  const double px = (mercatorX(longitude) * n - grid.firstTileX) * kTerrariumTileSide;
  const double py = (mercatorY(latitude) * n - grid.firstTileY) * kTerrariumTileSide;
  const int width = grid.columns(), height = grid.rows();
  if (!(px >= 0 && py >= 0 && px <= width && py <= height)) return std::nullopt;
  const auto value = [&](int c, int r) { return double(grid.heights[std::size_t(r) * width + c]); };
  // Sample (c, r) lies at the centre of its pixel, (c + 0.5, r + 0.5).
  const double u = px - 0.5, v = py - 0.5;
  if (u >= 0 && v >= 0 && u <= width - 1 && v <= height - 1) {
    const int c = std::min(static_cast<int>(u), width - 2), r = std::min(static_cast<int>(v), height - 2);
    const double fx = u - c, fy = v - r;
    return (value(c, r) * (1 - fx) + value(c + 1, r) * fx) * (1 - fy) +
           (value(c, r + 1) * (1 - fx) + value(c + 1, r + 1) * fx) * fy;
  }
  return value(std::clamp(static_cast<int>(px), 0, width - 1), std::clamp(static_cast<int>(py), 0, height - 1));
}

DemVersionDescriptor terrariumVersionDescriptor(const TerrariumGrid& grid) {
  DemVersionDescriptor version;
  version.descriptor = {"terrarium-v1", grid.zoom, grid.firstTileX, grid.firstTileY, grid.tilesAcross, grid.tilesDown};
  version.dataArrays = {std::as_bytes(std::span(grid.heights))};
  return version;
}

}  // namespace orvane::geodata
