#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geodata/elevation/core/copernicus_layout.h"
#include "geodata/elevation/core/dem_version_descriptor.h"

namespace orvane::geodata {

// One internal tile's heights, tileWidth x tileLength row by row; null for none.
using CopernicusTileSamples = std::shared_ptr<const std::vector<float>>;

// The loaded part of one cell's file at one level.
struct CopernicusTileWindow {
  CogLevel level{};
  int west = 0;   // the cell's west longitude (integer degrees)
  int north = 0;  // the cell's north latitude: its south-west corner's latitude + 1
  std::map<int, CopernicusTileSamples> tiles{};  // internal tile index -> heights
  // Pixel range of the level covered by the tiles asked for (inclusive).
  int firstColumn = 0;
  int lastColumn = 0;
  int firstRow = 0;
  int lastRow = 0;
};

// The Copernicus data of a box: per tile name the loaded window, or none when
// the file, or every tile it needed, could not be had.
struct CopernicusDemSource {
  std::map<std::string, std::optional<CopernicusTileWindow>> tiles{};
  int level = 0;
};

// The height of pixel (column, row) of a window, both held to the window's
// range; none when its tile is not loaded or the value is not finite or below
// -1000 (no data).
std::optional<float> copernicusPixel(const CopernicusTileWindow& window, int column, int row);

// Metres at a point, bilinear between the four pixels around it (pixel
// (c, r) at (west + c / width, north - r / height)); none without the cell's
// window or when any of the four is no data.
std::optional<double> copernicusElevationAt(const CopernicusDemSource& source, double latitude, double longitude);

// ["copernicus-v1", level, per tile name in sorted order [name, null] or
// [name, west, north, first column, last column, first row, last row, level
// width, level height, tile width, tile length, [loaded tile indices]]], with
// the loaded tiles' samples window by window, tile index by tile index.
DemVersionDescriptor copernicusVersionDescriptor(const CopernicusDemSource& source);

}  // namespace orvane::geodata
