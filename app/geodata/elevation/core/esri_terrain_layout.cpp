#include "geodata/elevation/core/esri_terrain_layout.h"

#include <algorithm>
#include <cmath>

#include "common/geo/web_mercator.h"

namespace orvane::geodata {

EsriTerrainGrid makeEsriTerrainGrid(int zoom, double north, double east, double south, double west) {
  EsriTerrainGrid grid;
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
  grid.x0 = tile(webMercatorFraction({0, west}).x);
  grid.y0 = tile(webMercatorFraction({north, 0}).y);
  grid.nx = std::clamp(x1 - grid.x0 + 1, 1, kEsriTerrainMaxTilesPerSide);
  grid.ny = std::clamp(y1 - grid.y0 + 1, 1, kEsriTerrainMaxTilesPerSide);
  const std::size_t samples = std::size_t(grid.columns()) * std::size_t(grid.rows());
  grid.heights.assign(samples, 0.0f);
  grid.mask.assign(samples, 0);
  return grid;
}

std::optional<EsriTileAddress> esriTileAddress(const EsriTerrainGrid& grid, int column, int row) {
  const int n = 1 << grid.zoom;
  const int y = grid.y0 + row;
  if (y < 0 || y >= n) return std::nullopt;
  return EsriTileAddress{((grid.x0 + column) % n + n) % n, y};
}

bool placeEsriTerrainTile(EsriTerrainGrid& grid, int column, int row, const LercImage& tile) {
  constexpr int kSide = kEsriTerrainTileSamples;
  if (tile.width != kSide || tile.height != kSide) return false;
  if (column < 0 || column >= grid.nx || row < 0 || row >= grid.ny) return false;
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

}  // namespace orvane::geodata
