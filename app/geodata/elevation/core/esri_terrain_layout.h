#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geodata/elevation/core/dem_version_descriptor.h"
#include "geodata/elevation/core/lerc_tile.h"

namespace orvane::geodata {

// Samples per side of one Esri Terrain3D tile; neighbours share their edges.
inline constexpr int kEsriTerrainTileSamples = 257;
inline constexpr int kEsriTerrainMaxZoom = 16;
inline constexpr int kEsriTerrainMaxTilesPerSide = 12;

// Heights of adjacent web-map tiles stitched into one grid.
struct EsriTerrainSource {
  int zoom = 0;
  int firstTileX = 0;  // first tile column
  int firstTileY = 0;  // first tile row
  int tilesAcross = 1;  // tiles across
  int tilesDown = 1;  // tiles down
  // (tilesAcross * 256 + 1) x (tilesDown * 256 + 1) metres, row by row from the north-west
  // corner; sample (r, c) of tile (col, row) at row row*256 + r, column col*256 + c.
  std::vector<float> heights{};
  std::vector<std::uint8_t> mask{};  // 1 where a tile supplied the sample

  int columns() const { return tilesAcross * (kEsriTerrainTileSamples - 1) + 1; }
  int rows() const { return tilesDown * (kEsriTerrainTileSamples - 1) + 1; }
};

// The grid covering a box (degrees) at a zoom (clamped to 0..16): the tile
// range of the web-map tile scheme, at most 12 tiles each way (cut at the east
// and south), with heights and mask allocated and zero.
EsriTerrainSource makeEsriTerrainSource(int zoom, double north, double east, double south, double west);

// One tile of the grid's list (column and row counted from firstTileX, firstTileY), as the
// service addresses it: the row, and the column wrapped into the map; none
// when its row lies outside the map.
struct EsriTileAddress {
  int x = 0;
  int y = 0;
};
std::optional<EsriTileAddress> esriTileAddress(const EsriTerrainSource& grid, int column, int row);

// Copies the samples of a decoded tile that hold data into the grid at tile
// (column, row); only a 257 x 257 tile is taken. Answers whether any sample
// was written.
bool placeEsriTerrainTile(EsriTerrainSource& grid, int column, int row, const LercImage& tile);

// Metres at a point: bilinear between the four samples around its Web
// Mercator pixel position (sample (c, r) at pixel (c, r)) when all are
// valid, none when any is not; on the last row or column, or outside, the
// nearest sample when it lies inside and is valid.
std::optional<double> esriTerrainElevationAt(const EsriTerrainSource& grid, double latitude, double longitude);

// ["esri-v1", zoom, firstTileX, firstTileY, tilesAcross, tilesDown] with the
// heights and the mask.
DemVersionDescriptor esriTerrainVersionDescriptor(const EsriTerrainSource& grid);

}  // namespace orvane::geodata
