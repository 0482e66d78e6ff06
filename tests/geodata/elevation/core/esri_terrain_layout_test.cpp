/*
 * Follows an Esri terrain grid from layout to lookup: a box and a zoom become a range of tiles,
 * decoded tiles are copied into shared height and mask arrays, and elevations are read from those
 * arrays. The grid must be laid out before tiles are placed, since the layout sizes the arrays.
 * Neighbouring tiles share one row or column of samples, so n tiles span n * 256 + 1 samples. A
 * mask of 0 marks a sample as missing, both for places not yet filled and for gaps within a tile.
 */
#include "geodata/elevation/core/esri_terrain_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::geodata {
namespace {

TEST(EsriTerrainLayout, TileRangeOfABox) {
  const struct {
    const char* name;
    int zoom;
    double north, east, south, west;
    int expectedZoom, firstTileX, firstTileY, tilesAcross, tilesDown;
  } cases[] = {
      // Zermatt at zoom 16: one tile.
      {"inside one tile", 16, 46.0201, 7.7491, 46.0200, 7.7490, 16, 34178, 23309, 1, 1},
      {"zoom above 16", 20, 46.0201, 7.7491, 46.0200, 7.7490, 16, 34178, 23309, 1, 1},
      {"negative zoom", -3, 46.0, 7.0, 45.0, 6.0, 0, 0, 0, 1, 1},
      {"west east of east", 4, 10.0, -170.0, 5.0, 170.0, 4, 15, 7, 1, 1},
      {"two by two", 1, 10.0, 10.0, -10.0, -10.0, 1, 0, 0, 2, 2},
      {"cut at twelve", 10, 60.0, 30.0, 40.0, 0.0, 10, 512, 297, 12, 12},
      {"down to the pole", 0, 10.0, 10.0, -90.0, -10.0, 0, 0, 0, 1, 2},
  };
  // At zoom 10, longitudes 0 to 30 reach from column 512 to 597, which is 86 columns cut to 12.
  // With west at 170 and east at -170 the columns at zoom 4 run from 15 back to 0, and the count
  // is raised to 1.
  for (const auto& c : cases) {
    const EsriTerrainSource grid = makeEsriTerrainSource(c.zoom, c.north, c.east, c.south, c.west);
    EXPECT_EQ(grid.zoom, c.expectedZoom) << c.name;
    EXPECT_EQ(grid.firstTileX, c.firstTileX) << c.name;
    EXPECT_EQ(grid.firstTileY, c.firstTileY) << c.name;
    EXPECT_EQ(grid.tilesAcross, c.tilesAcross) << c.name;
    EXPECT_EQ(grid.tilesDown, c.tilesDown) << c.name;
    // One tile gives 257 x 257 samples, and two by two give 513 x 513.
    EXPECT_EQ(grid.heights.size(), std::size_t(grid.tilesAcross * 256 + 1) * (grid.tilesDown * 256 + 1)) << c.name;
    EXPECT_EQ(grid.mask.size(), grid.heights.size()) << c.name;
  }
}

TEST(EsriTerrainLayout, TileAddressesWrapAcrossTheAntimeridianAndSkipRowsOffTheMap) {
  // Zoom 2 has four columns of 90 degrees. West 170 falls in column 3 and east 200 in column 4,
  // one past the last, which has to wrap to 0.
  EsriTerrainSource grid = makeEsriTerrainSource(2, 10.0, 200.0, -90.0, 170.0);
  EXPECT_EQ(grid.firstTileX, 3);
  EXPECT_EQ(grid.tilesAcross, 2);
  ASSERT_TRUE(esriTileAddress(grid, 1, 0));
  EXPECT_EQ(esriTileAddress(grid, 1, 0)->x, 0) << "the column after the last one is the first";
  EXPECT_EQ(esriTileAddress(grid, 0, 0)->x, 3);
  EXPECT_EQ(grid.firstTileY, 1);
  EXPECT_EQ(grid.tilesDown, 4);
  // Rows count from firstTileY, so 1 + 2 = 3 is the last row on the map at this zoom.
  EXPECT_EQ(esriTileAddress(grid, 0, 2)->y, 3);
  EXPECT_FALSE(esriTileAddress(grid, 0, 3)) << "row 4 lies below the map at zoom 2";
}

// Sample (r, c) holds base + 257 r + c. Even 1e6 + 66048 stays below 2^24, so a float holds each
// value exactly and the tests can compare for equality. Without a mask the vector stays empty,
// which placing treats as all valid.
LercImage tileOf(float base, bool withMask) {
  LercImage tile{.width = 257, .height = 257};
  tile.values.resize(257 * 257);
  for (std::size_t i = 0; i < tile.values.size(); ++i) tile.values[i] = base + static_cast<float>(i);
  if (withMask) {
    tile.mask.assign(tile.values.size(), 1);
    tile.mask[257 * 10 + 20] = 0;
  }
  return tile;
}

TEST(EsriTerrainLayout, PlacesTilesSharingTheirEdges) {
  EsriTerrainSource grid = makeEsriTerrainSource(1, 10.0, 10.0, -10.0, -10.0);
  ASSERT_EQ(grid.columns(), 513);
  EXPECT_TRUE(placeEsriTerrainTile(grid, 0, 0, tileOf(0, false)));
  // The base of 1e6 tells samples of this tile from those of the first.
  EXPECT_TRUE(placeEsriTerrainTile(grid, 1, 0, tileOf(1e6f, true)));
  // Sample (r, c) of tile (col, row) lies at row*256 + r, col*256 + c.
  EXPECT_EQ(grid.heights[5 * 513 + 7], 5 * 257 + 7);
  EXPECT_EQ(grid.heights[5 * 513 + 256 + 7], 1e6f + 5 * 257 + 7);
  // Column 256 belongs to both tiles: the first wrote 256 there and the second wrote over it, so
  // the order of placing decides.
  EXPECT_EQ(grid.heights[0 * 513 + 256], 1e6f) << "the later tile's shared edge stands";
  EXPECT_EQ(grid.mask[10 * 513 + 256 + 20], 0) << "a masked sample stays out";
  // Row 300 lies in the second row of tiles, which covers rows 256 to 512.
  EXPECT_EQ(grid.mask[300 * 513 + 5], 0) << "no tile placed there yet";
  EXPECT_EQ(grid.mask[256 * 513 + 5], 1) << "the bottom edge of the first row of tiles";

  LercImage small{.width = 256, .height = 256, .values = std::vector<float>(256 * 256, 1.0f)};
  EXPECT_FALSE(placeEsriTerrainTile(grid, 0, 1, small)) << "only 257 x 257 tiles are used";
  LercImage allMasked = tileOf(0, true);
  allMasked.mask.assign(allMasked.mask.size(), 0);
  // A tile of the right size without a single valid sample also counts as not placed.
  EXPECT_FALSE(placeEsriTerrainTile(grid, 0, 1, allMasked));
}

}  // namespace
}  // namespace orvane::geodata

namespace orvane::geodata {
namespace {

// One tile at zoom 0 whose sample (c, r) holds c + 1000 r, all valid.
EsriTerrainSource rampGrid() {
  // The arrays are filled directly, without placing a tile. Heights rise linearly along both axes,
  // so a bilinear blend at a fractional position must give exactly column + 1000 * row.
  EsriTerrainSource grid = makeEsriTerrainSource(0, 10, 10, -10, -10);
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      grid.heights[std::size_t(r) * grid.columns() + c] = static_cast<float>(c + 1000 * r);
      grid.mask[std::size_t(r) * grid.columns() + c] = 1;
    }
  }
  return grid;
}

TEST(EsriTerrainLayout, ElevationIsBilinearInsideAndNearestOnTheLastColumn) {
  EsriTerrainSource grid = rampGrid();
  // The equator sits at pixel row 128; longitude -> px = (lng + 180) / 360 * 256.
  const auto lngAt = [](double px) { return px / 256 * 360 - 180; };
  // Columns 10 and 11 blend as 10 * 0.75 + 11 * 0.25 = 10.25, and row 128 adds 128000.
  EXPECT_NEAR(*esriTerrainElevationAt(grid, 0.0, lngAt(10.25)), 10.25 + 128000, 1e-6);
  // Between rows: latitude of pixel row 127.5 by the inverse of the row formula.
  const double lat = std::atan(std::sinh(std::numbers::pi * (1 - 2 * 127.5 / 256))) * 180 / std::numbers::pi;
  // Rows 127 and 128 weigh one half each, giving 127500.
  EXPECT_NEAR(*esriTerrainElevationAt(grid, lat, lngAt(3.0)), 3 + 127500, 1e-6);
  // px = 256 is the last column: the nearest sample, not a blend.
  EXPECT_NEAR(*esriTerrainElevationAt(grid, 0.0, 180.0), 256 + 128000, 1e-6);
  EXPECT_FALSE(esriTerrainElevationAt(grid, 0.0, lngAt(257.0))) << "outside";
  // Column 11 on row 128 is the right-hand neighbour of 10.25. One missing neighbour empties the
  // whole result instead of being left out of the blend.
  grid.mask[std::size_t(128) * grid.columns() + 11] = 0;
  EXPECT_FALSE(esriTerrainElevationAt(grid, 0.0, lngAt(10.25))) << "an invalid neighbour";
  // 12.5 blends columns 12 and 13, clear of the masked sample.
  EXPECT_TRUE(esriTerrainElevationAt(grid, 0.0, lngAt(12.5)));
}

TEST(EsriTerrainLayout, VersionDescriptorNamesTheTileRange) {
  const EsriTerrainSource grid = makeEsriTerrainSource(1, 10.0, 10.0, -10.0, -10.0);
  const DemVersionDescriptor version = esriTerrainVersionDescriptor(grid);
  // The numbers are zoom, first column, first row, tiles across and tiles down. The corners of the
  // box are left out, so boxes that lead to the same tile range share a descriptor.
  EXPECT_EQ(version.descriptor.dump(), R"(["esri-v1",1,0,0,2,2])");
  ASSERT_EQ(version.dataArrays.size(), 2u);
  // Heights take four bytes a sample and the mask one.
  EXPECT_EQ(version.dataArrays[0].size(), 513u * 513 * 4);
  EXPECT_EQ(version.dataArrays[1].size(), 513u * 513);
}

}  // namespace
}  // namespace orvane::geodata
