/*
 * Turns loaded windows of decoded tiles into heights at points and into a description of their
 * content for version keys. A lookup goes from the point to its whole-degree cell, on to
 * fractional pixel coordinates, and through copernicusPixel to four samples that are blended. The
 * functions only read the source handed to them and keep no state.
 */
#include "geodata/elevation/core/copernicus_dem_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::geodata {

std::optional<float> copernicusPixel(const CopernicusTileWindow& window, int column, int row) {
  const CogLevel& level = window.level;
  if (level.tileWidth <= 0 || level.tileLength <= 0) return std::nullopt;
  // std::clamp is undefined when its upper bound is below its lower one, so std::max collapses an
  // inverted range to its first column.
  const int c = std::clamp(column, window.firstColumn, std::max(window.firstColumn, window.lastColumn));
  const int r = std::clamp(row, window.firstRow, std::max(window.firstRow, window.lastRow));
  // The same numbering as in planCopernicusWindow. With 1024-pixel tiles, 4 across, column 1500
  // and row 2100 lie in tile 1 + 2 * 4 = 9, at sample 476 + 1024 * 52 = 53724.
  const long long index = c / level.tileWidth + (long long)(r / level.tileLength) * level.tilesAcross;
  if (index < 0 || index > std::numeric_limits<int>::max()) return std::nullopt;
  const auto found = window.tiles.find(static_cast<int>(index));
  if (found == window.tiles.end() || !found->second) return std::nullopt;
  const std::size_t at = std::size_t(c % level.tileWidth) + std::size_t(level.tileWidth) * std::size_t(r % level.tileLength);
  if (at >= found->second->size()) return std::nullopt;
  const float value = (*found->second)[at];
  if (!std::isfinite(value) || value < -1000.0f) return std::nullopt;
  return value;
}

std::optional<double> copernicusElevationAt(const CopernicusDemSource& source, double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 || std::abs(longitude) > 360) {
    return std::nullopt;
  }
  // Floor rather than a plain cast, which rounds towards zero: latitude -33.9 belongs to the cell
  // at -34, not -33.
  const int south = static_cast<int>(std::floor(latitude));
  const int west = static_cast<int>(std::floor(longitude));
  const auto found = source.tiles.find(copernicusTileName(south, west));
  if (found == source.tiles.end() || !found->second) return std::nullopt;
  const CopernicusTileWindow& window = *found->second;
  const double fx = (longitude - window.west) * window.level.width;
  const double fy = (window.north - latitude) * window.level.height;
  const int c = static_cast<int>(std::floor(fx));
  const int r = static_cast<int>(std::floor(fy));
  // In the cell's last column c + 1 lies outside the window and is held to the edge pixel, so the
  // neighbouring cell is not consulted.
  const auto a = copernicusPixel(window, c, r), b = copernicusPixel(window, c + 1, r);
  const auto d = copernicusPixel(window, c, r + 1), e = copernicusPixel(window, c + 1, r + 1);
  if (!a || !b || !d || !e) return std::nullopt;
  const double dx = fx - c, dy = fy - r;
  return (*a * (1 - dx) + *b * dx) * (1 - dy) + (*d * (1 - dx) + *e * dx) * dy;
}

DemVersionDescriptor copernicusVersionDescriptor(const CopernicusDemSource& source) {
  DemVersionDescriptor version;
  version.descriptor.push_back("copernicus-v1");
  version.descriptor.push_back(source.level);
  // Both maps iterate in key order, so the same data gives the same descriptor whatever order the
  // tiles were loaded in.
  for (const auto& [name, window] : source.tiles) {
    if (!window) {
      version.descriptor.push_back({name, nullptr});
      continue;
    }
    nlohmann::json indices = nlohmann::json::array();
    for (const auto& [index, samples] : window->tiles) {
      indices.push_back(index);
      if (samples) version.dataArrays.push_back(std::as_bytes(std::span(*samples)));
    }
    const CogLevel& level = window->level;
    version.descriptor.push_back({name, window->west, window->north, window->firstColumn, window->lastColumn,
                                  window->firstRow, window->lastRow, level.width, level.height, level.tileWidth,
                                  level.tileLength, indices});
  }
  return version;
}

}  // namespace orvane::geodata
