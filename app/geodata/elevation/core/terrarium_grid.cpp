/*
 * Turns colour-coded map tiles into one raster of whole-metre heights and reads heights back at a
 * latitude and longitude. A grid is made first, which fixes its zoom, tile range and zeroed
 * heights; tiles are then written into it one by one, in any order. Sampling projects the point
 * with the same Mercator formulas that chose the tile range, so both must change together.
 */
#include "geodata/elevation/core/terrarium_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace orvane::geodata {
namespace {

// Web Mercator unit-square position of a point (y from the north edge),
// without clamping the latitude.
double mercatorX(double longitude) { return (longitude + 180) / 360; }
// The equator gives 0.5, and about 85.05 degrees north and south give 0 and 1; latitudes nearer
// the poles fall outside 0..1.
double mercatorY(double latitude) {
  const double phi = latitude * std::numbers::pi / 180;
  return (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2;
}

int tileOf(double fraction, double n) {
  // The clamp comes before the cast because converting a double that does not fit an int is
  // undefined. NaN and infinity become tile 0.
  const double value = std::floor(fraction * n);
  return std::isfinite(value) ? static_cast<int>(std::clamp(value, -4.0 * n, 4.0 * n)) : 0;
}

}  // namespace

std::int16_t terrariumHeight(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const double metres = red * 256.0 + green + blue / 256.0 - 32768.0;
  // (128, 10, 128) is 10.5 m and rounds to 11. (255, 255, 255) rounds to 32768, one more than
  // int16 holds, so the clamp is needed.
  return static_cast<std::int16_t>(std::clamp(std::round(metres), -32768.0, 32767.0));
}

TerrariumHeightGrid makeTerrariumGrid(int zoom, double north, double east, double south, double west) {
  TerrariumHeightGrid grid;
  grid.zoom = std::clamp(zoom, 0, 24);
  const double n = std::ldexp(1.0, grid.zoom);
  grid.firstTileX = tileOf(mercatorX(west), n);
  // The Mercator formula breaks down at the poles themselves, so the latitude is held just short
  // of them.
  grid.firstTileY = tileOf(mercatorY(std::clamp(north, -89.999999, 89.999999)), n);
  // Tiles 10 to 12 make 3 columns and 10 to 40 are cut to 16. An east edge left of the west edge
  // still leaves 1.
  grid.tilesAcross = std::clamp(tileOf(mercatorX(east), n) - grid.firstTileX + 1, 1, kTerrariumMaxTilesPerSide);
  grid.tilesDown =
      std::clamp(tileOf(mercatorY(std::clamp(south, -89.999999, 89.999999)), n) - grid.firstTileY + 1, 1,
                 kTerrariumMaxTilesPerSide);
  grid.heights.assign(std::size_t(grid.columns()) * std::size_t(grid.rows()), 0);
  return grid;
}

bool placeTerrariumTile(std::span<const std::uint8_t> rgba, TerrariumHeightGrid& grid, int tileColumn, int tileRow) {
  if (tileColumn < 0 || tileColumn >= grid.tilesAcross || tileRow < 0 || tileRow >= grid.tilesDown) return false;
  const std::size_t stride = std::size_t(grid.columns());
  for (int r = 0; r < kTerrariumTileSide; ++r) {
    for (int c = 0; c < kTerrariumTileSide; ++c) {
      const std::size_t at = (std::size_t(r) * kTerrariumTileSide + c) * 4;
      // Only the three colour bytes must be there; the last pixel may lack its alpha.
      if (at + 3 > rgba.size()) return false;
      // In a grid two tiles wide, pixel (r 2, c 5) of tile column 1, row 0 goes to 256 + 5 + 512 x
      // 2 = 1285.
      grid.heights[std::size_t(tileColumn) * kTerrariumTileSide + c +
                   stride * (std::size_t(tileRow) * kTerrariumTileSide + r)] =
          terrariumHeight(rgba[at], rgba[at + 1], rgba[at + 2]);
    }
  }
  return true;
}

std::optional<double> sampleTerrariumHeight(const TerrariumHeightGrid& grid, double latitude, double longitude) {
  if (grid.zoom < 0) throw std::invalid_argument("Terrarium grid zoom " + std::to_string(grid.zoom) + " is negative");
  const double n = grid.zoom > 63 ? 0.0 : std::ldexp(1.0, grid.zoom);
  // Sample (c, r) sits at the centre of its pixel: whole numbers after the shift.
  const double px = (mercatorX(longitude) * n - grid.firstTileX) * kTerrariumTileSide - 0.5;
  const double py = (mercatorY(latitude) * n - grid.firstTileY) * kTerrariumTileSide - 0.5;
  if (!std::isfinite(px) || !std::isfinite(py)) return std::nullopt;
  const int width = grid.columns(), height = grid.rows();
  // Far outside the grid before any conversion to whole numbers.
  if (px < -1 || py < -1 || px > width || py > height) return std::nullopt;
  const auto value = [&](int c, int r) { return double(grid.heights[std::size_t(r) * width + c]); };
  const int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
  // All four neighbours must exist. A quarter of the way from 100 to 200 gives 125 along a row;
  // the two row results are then blended by fy.
  if (ix >= 0 && iy >= 0 && ix + 1 < width && iy + 1 < height) {
    const double fx = px - ix, fy = py - iy;
    return (value(ix, iy) * (1 - fx) + value(ix + 1, iy) * fx) * (1 - fy) +
           (value(ix, iy + 1) * (1 - fx) + value(ix + 1, iy + 1) * fx) * fy;
  }
  // Along the border: the nearest sample, halves away from zero.
  const int rx = static_cast<int>(std::round(px)), ry = static_cast<int>(std::round(py));
  // A point exactly on the outer edge has px -0.5 or width - 0.5, which rounds to -1 or width and
  // so gets no height.
  if (rx >= 0 && rx < width && ry >= 0 && ry < height) return value(rx, ry);
  return std::nullopt;
}

DemVersionDescriptor terrariumVersionDescriptor(const TerrariumHeightGrid& grid) {
  DemVersionDescriptor version;
  version.descriptor = {"terrarium-v1", grid.zoom, grid.firstTileX, grid.firstTileY, grid.tilesAcross, grid.tilesDown};
  // A view of the heights, not a copy: the grid must outlive the descriptor and keep its heights
  // unchanged while they are read.
  version.dataArrays = {std::as_bytes(std::span(grid.heights))};
  return version;
}

}  // namespace orvane::geodata
