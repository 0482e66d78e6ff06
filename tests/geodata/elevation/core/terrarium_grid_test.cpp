#include "geodata/elevation/core/terrarium_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace orvane::geodata {
namespace {

TEST(TerrariumHeightGrid, PixelEncoding) {
  const struct {
    std::uint8_t r, g, b;
    int metres;
  } cases[] = {
      {128, 0, 0, 0}, {0, 0, 0, -32768}, {255, 255, 255, 32767}, {128, 1, 128, 2}, {127, 255, 0, -1}, {129, 44, 127, 300}, {129, 44, 128, 301},
  };
  // (255, 255, 255) is 32767.996, rounded to 32768 and held to 32767; (128, 1,
  // 128) is 1.5, rounded to 2; (129, 44, 127) is 300.496 and (129, 44, 128) 300.5.
  for (const auto& c : cases) EXPECT_EQ(terrariumHeight(c.r, c.g, c.b), c.metres) << int(c.r) << " " << int(c.g);
}

TEST(TerrariumHeightGrid, TileRangeOfABox) {
  const TerrariumHeightGrid one = makeTerrariumGrid(13, 46.02, 7.75, 46.0, 7.74);
  EXPECT_EQ(one.firstTileX, 4272);  // floor((7.74 + 180) / 360 * 8192)
  EXPECT_EQ(one.tilesAcross, 1);
  EXPECT_EQ(one.heights.size(), std::size_t(one.columns()) * one.rows());
  // 40 degrees at zoom 8 is about 28 tiles: cut to 16 from the west edge.
  const TerrariumHeightGrid wide = makeTerrariumGrid(8, 46.3, 40.0, 46.2, 0.0);
  EXPECT_EQ(wide.firstTileX, 128);
  EXPECT_EQ(wide.tilesAcross, 16);
  EXPECT_EQ(wide.tilesDown, 1);
  EXPECT_EQ(wide.columns(), 16 * 256);
}

// A 1 x 1 grid at zoom 0 whose pixel (c, r) holds c + 2 r.
TerrariumHeightGrid rampGrid() {
  TerrariumHeightGrid grid = makeTerrariumGrid(0, 10, 10, -10, -10);
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 256; ++c) grid.heights[std::size_t(r) * 256 + c] = static_cast<std::int16_t>(c + 2 * r);
  }
  return grid;
}

TEST(TerrariumHeightGrid, SamplesSitAtPixelCentres) {
  const TerrariumHeightGrid grid = rampGrid();
  const auto lngAt = [](double px) { return px / 256 * 360 - 180; };
  const auto latAt = [](double py) { return std::atan(std::sinh(std::numbers::pi * (1 - 2 * py / 256))) * 180 / std::numbers::pi; };
  // Pixel position (10.5, 20.5) is the centre of pixel (10, 20): exactly its value.
  EXPECT_NEAR(*sampleTerrariumHeight(grid, latAt(20.5), lngAt(10.5)), 10 + 40, 1e-6);
  // (11.25, 20.5): a quarter past the centre of 10 toward 11, i.e. 0.75 -> 50.75.
  EXPECT_NEAR(*sampleTerrariumHeight(grid, latAt(20.5), lngAt(11.25)), 50.75, 1e-6);
  // (10.5, 21.0): half-way between rows 20 and 21 -> 51.
  EXPECT_NEAR(*sampleTerrariumHeight(grid, latAt(21.0), lngAt(10.5)), 51, 1e-6);
  // Within half a pixel of the west border: the nearest sample, column 0.
  EXPECT_NEAR(*sampleTerrariumHeight(grid, latAt(20.5), lngAt(0.2)), 0 + 40, 1e-6);
  EXPECT_FALSE(sampleTerrariumHeight(grid, 89.0, 0.0)) << "north of the grid";
  EXPECT_FALSE(sampleTerrariumHeight(grid, std::nan(""), 0.0));
}

TEST(TerrariumHeightGrid, PastTheLastSampleCentreTheNearestSampleAndBeyondTheGridNone) {
  const TerrariumHeightGrid grid = rampGrid();
  const auto lngAt = [](double px) { return px / 256 * 360 - 180; };
  const auto latAt = [](double py) { return std::atan(std::sinh(std::numbers::pi * (1 - 2 * py / 256))) * 180 / std::numbers::pi; };
  // Column 255's centre is at 255.5: a quarter pixel past it gives that sample
  // (no blend with a column that is not there); row 255 likewise.
  EXPECT_NEAR(*sampleTerrariumHeight(grid, latAt(20.5), lngAt(255.75)), 255 + 40, 1e-6);
  EXPECT_NEAR(*sampleTerrariumHeight(grid, latAt(255.75), lngAt(10.5)), 10 + 2 * 255, 1e-6);
  // At the grid's east edge the nearest sample rounds past the last column: none.
  EXPECT_FALSE(sampleTerrariumHeight(grid, latAt(20.5), lngAt(256.0)));
  EXPECT_FALSE(sampleTerrariumHeight(grid, latAt(20.5), lngAt(300.0)));
  // Zooms outside the tile pyramid.
  TerrariumHeightGrid negative = grid;
  negative.zoom = -1;
  EXPECT_THROW(sampleTerrariumHeight(negative, 0, 0), std::invalid_argument);
  TerrariumHeightGrid deep = grid;
  deep.zoom = 64;
  EXPECT_FALSE(sampleTerrariumHeight(deep, 10, 10));
}

TEST(TerrariumHeightGrid, PlacingStopsWhereThePixelsEnd) {
  TerrariumHeightGrid grid = makeTerrariumGrid(1, 10, 10, -10, -10);
  ASSERT_EQ(grid.tilesAcross, 2);
  std::vector<std::uint8_t> rgba(256 * 256 * 4, 0);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 128, rgba[i + 1] = 7;  // 7 m
  EXPECT_TRUE(placeTerrariumTile(rgba, grid, 1, 1));
  EXPECT_EQ(grid.heights[std::size_t(256 + 3) * 512 + 256 + 4], 7);
  EXPECT_EQ(grid.heights[std::size_t(3) * 512 + 4], 0) << "another tile";
  // An image of 128 x 128 pixels: its data ends in the grid's row 64.
  TerrariumHeightGrid small = makeTerrariumGrid(0, 10, 10, -10, -10);
  EXPECT_FALSE(placeTerrariumTile(std::span(rgba).first(128 * 128 * 4), small, 0, 0));
  EXPECT_EQ(small.heights[std::size_t(63) * 256 + 255], 7);
  EXPECT_EQ(small.heights[std::size_t(64) * 256], 0);
}

TEST(TerrariumHeightGrid, VersionDescriptor) {
  const TerrariumHeightGrid grid = makeTerrariumGrid(1, 10, 10, -10, -10);
  const DemVersionDescriptor version = terrariumVersionDescriptor(grid);
  EXPECT_EQ(version.descriptor.dump(), R"(["terrarium-v1",1,0,0,2,2])");
  ASSERT_EQ(version.dataArrays.size(), 1u);
  EXPECT_EQ(version.dataArrays[0].size(), 512u * 512 * 2);
}

}  // namespace
}  // namespace orvane::geodata
