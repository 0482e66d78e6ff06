/*
 * Follows night light pixels from the tile grid to light sources: which tile a place falls in, the
 * path that tile is requested by, the median over several dates, and the conversion of lit pixels
 * to bearing, distance and radiance. Tiles are 256 x 256 bytes stored row by row, so pixel (x, y)
 * is at y * 256 + x. The last test covers the rounded place keys and the empty dome.
 */
#include "planning/skyglow/core/night_light_tiles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planning/skyglow/core/skyglow_dome.h"

namespace orvane::planning {
namespace {

TEST(NightLightTiles, ColumnsAndRowsOfTheZoomSevenGrid) {
  struct Case {
    double latitude, longitude;
    int row, column;
  };
  // Zoom 7 has 128 columns of 2.8125 degrees. Longitude -0.13 gives 179.87 / 2.8125 = 63.95, which
  // is cut down to column 63, not rounded to 64.
  const Case cases[] = {
      {0.0, 0.0, 64, 64},
      {85.0, -180.0, 0, 0},
      {-85.0, 179.9, 127, 127},
      {51.5, -0.13, 42, 63},
      {-33.87, 151.21, 76, 117},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nightLightTileRow(c.latitude), c.row) << c.latitude;
    EXPECT_EQ(nightLightTileColumn(c.longitude), c.column) << c.longitude;
  }
}

TEST(NightLightTiles, TilePathNamesLayerDateZoomRowAndColumn) {
  // The arguments are column, then row, but the path puts the row first: 117, 76 becomes 76/117.
  EXPECT_EQ(nightLightTilePath({2026, 3, 7}, 117, 76),
            "/wmts/epsg3857/best/VIIRS_SNPP_DayNightBand_At_Sensor_Radiance/default/2026-03-07/"
            "GoogleMapsCompatible_Level8/7/76/117.png");
}

std::vector<std::uint8_t> darkTile() { return std::vector<std::uint8_t>(256 * 256, 0); }

TEST(NightLightTiles, LitPixelsBecomeSourcesAboveTheFloorAndWithinReach) {
  // The place sits on the centre of pixel (100, 100) of tile column 64, row 40.
  const int column = 64, row = 40;
  // Inverse Web Mercator: n is the projected northing of the pixel's centre (hence 100.5), and
  // atan(sinh(n)) turns it back into a latitude.
  const double n = std::numbers::pi - 2 * std::numbers::pi * (row + 100.5 / 256) / 128;
  const double placeLatitude = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
  const double placeLongitude = (column + 100.5 / 256) / 128 * 360 - 180;
  std::vector<std::uint8_t> tile = darkTile();
  tile[100 * 256 + 100] = 200;  // the place's own pixel: nearer than 0.3 km
  tile[100 * 256 + 140] = 6;    // at the floor: no light
  tile[100 * 256 + 150] = 7;    // just above it, due east
  tile[60 * 256 + 100] = 56;    // due north
  std::vector<LightSource> sources;
  addLitPixels(tile, column, row, sources, placeLatitude, placeLongitude);
  ASSERT_EQ(sources.size(), 2u);
  // Sources come in storage order, so the northern pixel in row 60 precedes the eastern one in row
  // 100.
  EXPECT_NEAR(sources[0].bearing, 0, 1e-6);
  // Radiance is the pixel value less the floor of 6: 56 gives 50, and 7 gives 1 below.
  EXPECT_EQ(sources[0].radiance, 50);
  // The great circle to a point on the same parallel does not start at exactly 90 degrees; here it
  // is off by about 0.2.
  EXPECT_NEAR(sources[1].bearing, 90, 0.5);
  EXPECT_EQ(sources[1].radiance, 1);
  // 50 pixels of 360 / 32768 degrees of longitude at that latitude.
  const double eastKm = 50 * 360.0 / 32768 * std::cos(placeLatitude * std::numbers::pi / 180) * 6371 *
                        std::numbers::pi / 180;
  EXPECT_NEAR(sources[1].distanceKm, eastKm, 0.01);
}

TEST(NightLightTiles, PixelsBeyondTwoHundredKilometresAndOddTilesAddNothing) {
  std::vector<std::uint8_t> tile = darkTile();
  tile[0] = 255;
  std::vector<LightSource> sources;
  addLitPixels(tile, 10, 10, sources, 0, 0);  // the tile lies thousands of km away
  EXPECT_TRUE(sources.empty());
  // The corner of tile 64, 64 is the place itself, so these bright pixels would be in reach; the
  // wrong size alone rules the tile out.
  addLitPixels(std::vector<std::uint8_t>(100, 255), 64, 64, sources, 0, 0);
  EXPECT_TRUE(sources.empty());
}

TEST(NightLightTiles, MedianOverDatesTakesTheMiddleValue) {
  struct Case {
    std::vector<std::uint8_t> values;
    std::uint8_t median;
  };
  // With an even count the upper of the two middle values wins: 10, 20, 30, 40 gives 30.
  const Case cases[] = {
      {{10, 200, 12}, 12},
      {{10, 40, 20, 30}, 30},
      {{9, 9}, 9},
      {{0, 255}, 255},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::uint8_t>> tiles;
    for (const std::uint8_t v : c.values) tiles.push_back({v, 1});
    const auto median = medianTile(tiles);
    ASSERT_TRUE(median);
    EXPECT_EQ((*median)[0], c.median);
    EXPECT_EQ((*median)[1], 1);
  }
  EXPECT_FALSE(medianTile({}));
  const std::vector<std::uint8_t> only = {3, 250, 7};
  EXPECT_EQ(medianTile({only}), only);
}

TEST(NightLightTiles, MedianOfTilesOfDifferentSizesReadsOnlyWhatEachHolds) {
  // The median is taken per position over the tiles long enough to have it: {10, 12, 14} gives 12,
  // {20, 22} gives 22 and {30} stays 30.
  const auto median = medianTile({{10, 20, 30}, {12}, {14, 22}});
  ASSERT_TRUE(median);
  EXPECT_EQ(*median, (std::vector<std::uint8_t>{12, 22, 30}));
}

TEST(SkyglowDome, PlaceKeysShareOneFiftiethOfADegree) {
  // Each coordinate is multiplied by 50 and rounded: 47.371 gives 2368.55 and so 2369, while
  // 47.361 gives 2368.05 and so 2368.
  EXPECT_EQ(skyglowPlaceKey(47.371, 8.54), "2369_427");
  EXPECT_EQ(skyglowPlaceKey(47.379, 8.548), "2369_427");
  EXPECT_EQ(skyglowPlaceKey(47.361, 8.54), "2368_427");
  EXPECT_EQ(skyglowPlaceKey(-33.871, -151.212), "-1694_-7561");
  // Just west of Greenwich; 2575.5 rounds away from zero.
  EXPECT_EQ(skyglowPlaceKey(51.5, -0.12), "2575_-6");
  EXPECT_EQ(skyglowPlaceKey(51.504, -0.116), "2575_-6");
  EXPECT_EQ(skyglowPlaceKey(51.51, -0.12), "2576_-6");
  EXPECT_EQ(skyglowPlaceKey(-51.51, 0.12), "-2576_6");
  const SkyglowDome empty = emptySkyglowDome();
  EXPECT_EQ(empty.horizonProfile, std::vector<double>(360, 0.0));
  EXPECT_EQ(empty.localGlow, 0);
  for (const auto& column : empty.glowGrid) {
    for (const double v : column) EXPECT_EQ(v, 0);
  }
}

}  // namespace
}  // namespace orvane::planning
