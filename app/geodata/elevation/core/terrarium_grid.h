#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "geodata/elevation/core/dem_version_descriptor.h"

namespace orvane::geodata {

inline constexpr int kTerrariumTileSide = 256;
inline constexpr int kTerrariumMaxTilesPerSide = 16;

// Terrarium heights of adjacent Web Mercator tiles, which do not share edges.
struct TerrariumHeightGrid {
  int zoom = 0;
  int firstTileX = 0;  // column of the top-left tile
  int firstTileY = 0;  // row of the top-left tile
  int tilesAcross = 1;  // 1..32; makeTerrariumGrid makes at most 16
  int tilesDown = 1;    // 1..32; makeTerrariumGrid makes at most 16
  // (tilesAcross * 256) x (tilesDown * 256) metres, row by row from the north
  // row; tiles that could not be loaded stay 0.
  std::vector<std::int16_t> heights{};

  int columns() const { return tilesAcross * kTerrariumTileSide; }
  int rows() const { return tilesDown * kTerrariumTileSide; }
};

// Metres of a Terrarium pixel: R x 256 + G + B / 256 - 32768, rounded to the
// nearest integer and held to -32768..32767.
std::int16_t terrariumHeight(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The tile range of a box (degrees) at `zoom`, at most 16 tiles each way (cut
// at the east and south), with its heights allocated and 0.
TerrariumHeightGrid makeTerrariumGrid(int zoom, double north, double east, double south, double west);

// Writes the heights of one decoded tile (RGBA bytes, pixel (r, c) at byte
// (r x 256 + c) x 4) into the grid at tile (column, row). False when the bytes
// end before a pixel's colour (the pixels before it stay written).
bool placeTerrariumTile(std::span<const std::uint8_t> rgba, TerrariumHeightGrid& grid, int tileColumn, int tileRow);

// Metres at a point: samples sit at pixel centres; bilinear between the four
// around the point inside, the nearest sample (halves away from zero) past
// the outer sample centres; none outside. A negative zoom is an argument
// error (std::invalid_argument); above 63 the grid covers no point.
std::optional<double> sampleTerrariumHeight(const TerrariumHeightGrid& grid, double latitude, double longitude);

// ["terrarium-v1", zoom, firstTileX, firstTileY, tilesAcross, tilesDown] with the heights.
DemVersionDescriptor terrariumVersionDescriptor(const TerrariumHeightGrid& grid);

}  // namespace orvane::geodata
