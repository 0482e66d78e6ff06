#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geodata/elevation/core/lerc_tile.h"

namespace orvane::geodata {

// Samples per side of one Esri Terrain3D tile; neighbours share their edges.
inline constexpr int kEsriTerrainTileSamples = 257;
inline constexpr int kEsriTerrainMaxZoom = 16;
inline constexpr int kEsriTerrainMaxTilesPerSide = 12;

// Heights of adjacent web-map tiles stitched into one grid.
struct EsriTerrainGrid {
  int zoom = 0;
  int x0 = 0;  // first tile column
  int y0 = 0;  // first tile row
  int nx = 1;  // tiles across
  int ny = 1;  // tiles down
  // (nx * 256 + 1) x (ny * 256 + 1) metres, row by row from the north-west
  // corner; sample (r, c) of tile (col, row) at row row*256 + r, column col*256 + c.
  std::vector<float> heights{};
  std::vector<std::uint8_t> mask{};  // 1 where a tile supplied the sample

  int columns() const { return nx * (kEsriTerrainTileSamples - 1) + 1; }
  int rows() const { return ny * (kEsriTerrainTileSamples - 1) + 1; }
};

// The grid covering a box (degrees) at a zoom (clamped to 0..16): the tile
// range of the web-map tile scheme, at most 12 tiles each way (cut at the east
// and south), with heights and mask allocated and zero.
EsriTerrainGrid makeEsriTerrainGrid(int zoom, double north, double east, double south, double west);

// One tile of the grid's list (column and row counted from x0, y0), as the
// service addresses it: the row, and the column wrapped into the map; none
// when its row lies outside the map.
struct EsriTileAddress {
  int x = 0;
  int y = 0;
};
std::optional<EsriTileAddress> esriTileAddress(const EsriTerrainGrid& grid, int column, int row);

// Copies the samples of a decoded tile that hold data into the grid at tile
// (column, row); only a 257 x 257 tile is taken. Answers whether any sample
// was written.
bool placeEsriTerrainTile(EsriTerrainGrid& grid, int column, int row, const LercImage& tile);

}  // namespace orvane::geodata
