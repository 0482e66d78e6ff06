#include "geodata/elevation/core/esri_terrain_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/web_mercator.h"

namespace orvane::geodata {

EsriTerrainSource makeEsriTerrainSource(int zoom, double north, double east, double south, double west) {
  EsriTerrainSource grid;
  grid.zoom = std::clamp(zoom, 0, kEsriTerrainMaxZoom);
  const double n = std::ldexp(1.0, grid.zoom);
  const auto tile = [n](double fraction) {
    // Finite for any finite input; a NaN edge counts as the map's first tile.
    const double value = std::floor(fraction * n);
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -4.0 * n, 4.0 * n)) : 0;
  };
  using common::webMercatorFraction;
  const int x1 = tile(webMercatorFraction({0, east}).x);
  const int y1 = tile(webMercatorFraction({south, 0}).y);
  grid.firstTileX = tile(webMercatorFraction({0, west}).x);
  grid.firstTileY = tile(webMercatorFraction({north, 0}).y);
  grid.tilesAcross = std::clamp(x1 - grid.firstTileX + 1, 1, kEsriTerrainMaxTilesPerSide);
  grid.tilesDown = std::clamp(y1 - grid.firstTileY + 1, 1, kEsriTerrainMaxTilesPerSide);
  const std::size_t samples = std::size_t(grid.columns()) * std::size_t(grid.rows());
  grid.heights.assign(samples, 0.0f);
  grid.mask.assign(samples, 0);
  return grid;
}

std::optional<EsriTileAddress> esriTileAddress(const EsriTerrainSource& grid, int column, int row) {
  const int n = 1 << grid.zoom;
  const int y = grid.firstTileY + row;
  if (y < 0 || y >= n) return std::nullopt;
  return EsriTileAddress{((grid.firstTileX + column) % n + n) % n, y};
}

bool placeEsriTerrainTile(EsriTerrainSource& grid, int column, int row, const LercImage& tile) {
  constexpr int kSide = kEsriTerrainTileSamples;
  if (tile.width != kSide || tile.height != kSide) return false;
  if (column < 0 || column >= grid.tilesAcross || row < 0 || row >= grid.tilesDown) return false;
  const bool masked = !tile.mask.empty();
  const int stride = grid.columns();
  bool wrote = false;
  for (int r = 0; r < kSide; ++r) {
    const std::size_t gridRow = std::size_t(row * (kSide - 1) + r) * stride + std::size_t(column) * (kSide - 1);
    for (int c = 0; c < kSide; ++c) {
      const std::size_t from = std::size_t(r) * kSide + c;
      if (masked && tile.mask[from] == 0) continue;
      grid.heights[gridRow + c] = tile.values[from];
      grid.mask[gridRow + c] = 1;
      wrote = true;
    }
  }
  return wrote;
}

std::optional<double> esriTerrainElevationAt(const EsriTerrainSource& grid, double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) >= 90) return std::nullopt;
  const double n = std::ldexp(1.0, grid.zoom);
  const double phi = latitude * std::numbers::pi / 180;
  const double x = (longitude + 180) / 360;
  const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2;
  const double px = (x * n - grid.firstTileX) * (kEsriTerrainTileSamples - 1);
  const double py = (y * n - grid.firstTileY) * (kEsriTerrainTileSamples - 1);
  if (!std::isfinite(px) || !std::isfinite(py) || std::abs(px) > 1e9 || std::abs(py) > 1e9) return std::nullopt;
  const int width = grid.columns(), height = grid.rows();
  const auto valid = [&](long long c, long long r) { return grid.mask[std::size_t(r) * width + std::size_t(c)] != 0; };
  const auto value = [&](long long c, long long r) { return double(grid.heights[std::size_t(r) * width + std::size_t(c)]); };
  const long long c = static_cast<long long>(std::floor(px)), r = static_cast<long long>(std::floor(py));
  if (c >= 0 && r >= 0 && c + 1 < width && r + 1 < height) {
    if (!valid(c, r) || !valid(c + 1, r) || !valid(c, r + 1) || !valid(c + 1, r + 1)) return std::nullopt;
    const double fx = px - c, fy = py - r;
    return (value(c, r) * (1 - fx) + value(c + 1, r) * fx) * (1 - fy) +
           (value(c, r + 1) * (1 - fx) + value(c + 1, r + 1) * fx) * fy;
  }
  const long long nc = std::llround(px), nr = std::llround(py);
  if (nc < 0 || nr < 0 || nc >= width || nr >= height || !valid(nc, nr)) return std::nullopt;
  return value(nc, nr);
}

DemVersionDescriptor esriTerrainVersionDescriptor(const EsriTerrainSource& grid) {
  DemVersionDescriptor version;
  version.descriptor = {"esri-v1", grid.zoom, grid.firstTileX, grid.firstTileY, grid.tilesAcross, grid.tilesDown};
  version.dataArrays = {std::as_bytes(std::span(grid.heights)), std::as_bytes(std::span(grid.mask))};
  return version;
}

}  // namespace orvane::geodata
