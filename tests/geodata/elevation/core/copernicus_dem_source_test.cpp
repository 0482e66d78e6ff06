/*
 * Checks pixel lookup, bilinear heights and the version descriptor of a Copernicus source built
 * wholly in memory. windowOf supplies each window with pixel values that encode their own column
 * and row, so an expected height can be worked out by hand. A source maps tile names to optional
 * windows, and each window holds its samples by shared pointer, which lets a test swap one tile
 * for a copy with planted gaps.
 */
#include "geodata/elevation/core/copernicus_dem_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvane::geodata {
namespace {

// A level of 8 x 8 pixels in four 4 x 4 tiles over the cell N46E007; pixel
// (c, r) holds 10 c + r, except where a test writes no-data.
CopernicusTileWindow windowOf(std::vector<int> loaded) {
  CopernicusTileWindow window{.level = {.width = 8, .height = 8, .tileWidth = 4, .tileLength = 4, .tilesAcross = 2,
                                        .tileOffsets = {1, 2, 3, 4}, .tileByteCounts = {1, 1, 1, 1}},
                              .west = 7, .north = 47, .firstColumn = 0, .lastColumn = 7, .firstRow = 0, .lastRow = 7};
  for (const int index : loaded) {
    auto samples = std::make_shared<std::vector<float>>(16);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        // Tiles are numbered row by row, two to a row: index 3 starts at pixel (4, 4), so its
        // sample at r = 1, c = 2 is pixel (6, 5) and holds 65.
        const int column = (index % 2) * 4 + c, row = (index / 2) * 4 + r;
        (*samples)[std::size_t(r) * 4 + c] = static_cast<float>(10 * column + row);
      }
    }
    window.tiles[index] = std::move(samples);
  }
  return window;
}

TEST(CopernicusDemSource, PixelsAndBilinearHeights) {
  CopernicusDemSource source{.tiles = {{copernicusTileName(46, 7), windowOf({0, 1, 2, 3})}}};
  const CopernicusTileWindow& window = *source.tiles.begin()->second;
  EXPECT_EQ(copernicusPixel(window, 5, 6), 56.0f);
  // Column 9 is held to 7 and row -3 to 0, which gives 10 * 7 + 0.
  EXPECT_EQ(copernicusPixel(window, 9, -3), 70.0f) << "held to the window";
  // fx = 0.5 * 8 + 0.25 = 4.25 past column 4, fy = 8 * (47 - lat): rows 2 and 3 at 0.5.
  // By hand: (42 * .75 + 52 * .25) = 44.5 above, (43 * .75 + 53 * .25) = 45.5 below, half-way: 45.
  const double latitude = 47 - 2.5 / 8, longitude = 7 + 4.25 / 8;
  EXPECT_NEAR(*copernicusElevationAt(source, latitude, longitude), (44.5 + 45.5) / 2, 1e-9);
  // The north-west corner is pixel (0, 0).
  EXPECT_NEAR(*copernicusElevationAt(source, 47 - 1e-12, 7.0), 0.0, 1e-6);
  EXPECT_FALSE(copernicusElevationAt(source, 45.5, 7.5)) << "another cell";
  EXPECT_FALSE(copernicusElevationAt(source, std::nan(""), 7.5));
}

TEST(CopernicusDemSource, NoDataAndMissingTilesGiveNothing) {
  CopernicusDemSource source{.tiles = {{copernicusTileName(46, 7), windowOf({0, 1})}}};
  CopernicusTileWindow& window = *source.tiles.begin()->second;
  // Pixel (1, 5) lies in tile row 1, tile column 0, which is index 2.
  EXPECT_FALSE(copernicusPixel(window, 1, 5)) << "tile 2 is not loaded";
  auto samples = std::make_shared<std::vector<float>>(*window.tiles[0]);
  (*samples)[1 * 4 + 1] = -32767.0f;
  (*samples)[2 * 4 + 2] = std::nanf("");
  (*samples)[0] = -1000.0f;
  window.tiles[0] = samples;
  EXPECT_FALSE(copernicusPixel(window, 1, 1));
  EXPECT_FALSE(copernicusPixel(window, 2, 2));
  EXPECT_EQ(copernicusPixel(window, 0, 0), -1000.0f) << "-1000 itself is a height";
  // A point whose four neighbours include (1, 1): nothing.
  EXPECT_FALSE(copernicusElevationAt(source, 47 - 1.5 / 8, 7 + 0.5 / 8));
  // Columns 3 and 4 at rows 2 and 3 straddle tiles 0 and 1 and miss both planted gaps, so a height
  // exists.
  EXPECT_TRUE(copernicusElevationAt(source, 47 - 2.5 / 8, 7 + 3.5 / 8));
}

TEST(CopernicusDemSource, VersionDescriptorListsWindowsInNameOrder) {
  // Both the tile names and the loaded indexes are given out of order here; the descriptor must
  // still list N45 before N46 and the indexes as [1,3].
  CopernicusDemSource source{.tiles = {{copernicusTileName(46, 7), windowOf({3, 1})}, {copernicusTileName(45, 7), std::nullopt}},
                             .level = 2};
  const DemVersionDescriptor version = copernicusVersionDescriptor(source);
  EXPECT_EQ(version.descriptor.dump(),
            R"(["copernicus-v1",2,["Copernicus_DSM_COG_10_N45_00_E007_00_DEM",null],)"
            R"(["Copernicus_DSM_COG_10_N46_00_E007_00_DEM",7,47,0,7,0,7,8,8,4,4,[1,3]]])");
  // The null window of N45 adds no array, so only tiles 1 and 3 of N46 appear, in that order.
  ASSERT_EQ(version.dataArrays.size(), 2u);
  // Comparing addresses shows that the descriptor refers to the window's own samples and not to a
  // copy.
  EXPECT_EQ(version.dataArrays[0].data(), static_cast<const void*>(source.tiles.rbegin()->second->tiles.at(1)->data()));
  // 16 samples of four bytes each.
  EXPECT_EQ(version.dataArrays[1].size(), 64u);
}

}  // namespace
}  // namespace orvane::geodata
