#include "weather/camera_cloud/core/cloud_terrain_grid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

TEST(CloudTerrainRegion, SnapsAboutSixHundredKilometresOutwardsToHalfDegrees) {
  const CloudTerrainRegion region = cloudTerrainRegion({46.3, 7.7});
  EXPECT_DOUBLE_EQ(region.south, 40.5);  // 46.3 - 5.396 = 40.90
  EXPECT_DOUBLE_EQ(region.north, 52.0);  // 51.70
  // w = 5.396 / cos 46.3 = 7.81
  EXPECT_DOUBLE_EQ(region.west, -0.5);
  EXPECT_DOUBLE_EQ(region.east, 16.0);
  EXPECT_EQ(region.key, "40.5,52,-0.5,16");
}

TEST(CloudTerrainRegion, HoldsLatitudesWithinEightyFiveDegreesAndNearbyCamerasShareABox) {
  const CloudTerrainRegion north = cloudTerrainRegion({86, 0});
  EXPECT_DOUBLE_EQ(north.north, 85);
  // |cos| is held to at least 0.1: w = 53.96 degrees.
  EXPECT_DOUBLE_EQ(north.west, -54);
  EXPECT_DOUBLE_EQ(north.east, 54);
  EXPECT_EQ(cloudTerrainRegion({46.30, 7.70}).key, cloudTerrainRegion({46.31, 7.71}).key);
  EXPECT_NE(cloudTerrainRegion({46.30, 7.70}).key, cloudTerrainRegion({46.70, 7.70}).key);
}

geodata::TerrariumHeightGrid flatMosaic(double north, double east, double south, double west, std::int16_t height) {
  geodata::TerrariumHeightGrid mosaic = geodata::makeTerrariumGrid(8, north, east, south, west);
  std::fill(mosaic.heights.begin(), mosaic.heights.end(), height);
  return mosaic;
}

TEST(CloudTerrainGrid, SamplesTheMosaicOnTheLatticeWithACeiling) {
  const auto mosaic = flatMosaic(46, 8, 45, 7, 812);
  const CloudTerrainGrid grid = sampleTerrainGrid(mosaic, 45.5, 7.5, 45.25, 7.125);
  EXPECT_EQ(grid.rows, 14);     // ceil(0.25 / 0.02) + 1
  EXPECT_EQ(grid.columns, 20);  // ceil(0.375 / 0.02) + 1
  ASSERT_EQ(grid.heights.size(), 14u * 20u);
  EXPECT_FLOAT_EQ(grid.heights.front(), 812);
  EXPECT_DOUBLE_EQ(grid.ceiling, 1012);
  EXPECT_NEAR(grid.heightAt({45.33, 7.33}), 812, 1e-3);
  EXPECT_TRUE(std::isnan(grid.heightAt({44, 7.33})));
}

TEST(CloudTerrainGrid, UnknownHeightsAreNaNAndTheCeilingNeverBelowSeaLevel) {
  const auto mosaic = flatMosaic(1, 1, 0, 0, -50);
  // The box reaches west of the mosaic: those lattice points have no height.
  const CloudTerrainGrid grid = sampleTerrainGrid(mosaic, 0.5, 0.5, 0.4, -0.5);
  EXPECT_TRUE(std::isnan(grid.heights.front()));
  EXPECT_FLOAT_EQ(grid.heights.back(), -50);
  EXPECT_DOUBLE_EQ(grid.ceiling, 200);
}

TEST(CloudTerrainGrid, LongitudesPastTheAntimeridianAreBroughtBack) {
  const auto mosaic = flatMosaic(1, -179, 0, -180, 300);
  const CloudTerrainGrid grid = sampleTerrainGrid(mosaic, 0.5, 180.5, 0.4, 180.2);
  EXPECT_FLOAT_EQ(grid.heights.back(), 300);
}

TEST(CloudTerrainGrid, LongitudesComeIntoTheWorldByWholeTurns) {
  const double cases[][2] = {{180, 180}, {-180, -180}, {190, -170}, {540, 180}, {-540, -180}, {725, 5}, {1e12, -80}};
  for (const auto& c : cases) EXPECT_NEAR(intoWorldLongitude(c[0]), c[1], 1e-3) << c[0];
  EXPECT_TRUE(std::isnan(intoWorldLongitude(std::nan(""))));
}

// Heights 100 x row + column on a 3 x 3 lattice from (10, 179.96), the last
// column on the antimeridian.
CloudTerrainGrid smallGrid() {
  CloudTerrainGrid grid{.south = 10, .west = 179.96, .rows = 3, .columns = 3, .heights = {}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) grid.heights.push_back(static_cast<float>(100 * row + column));
  }
  return grid;
}

TEST(CloudTerrainGrid, HeightsInterpolateInsideAndEndAtTheEdges) {
  const CloudTerrainGrid grid = smallGrid();
  struct Case {
    double latitude;
    double longitude;
    double height;  // NaN: none
  };
  const double none = std::nan("");
  const Case cases[] = {
      {10, 179.96, 0},            // south-west corner
      {10.04, 180, 202},          // north-east corner: inside the last cell
      {10.04, -180, 202},         // the same corner a turn west
      {10.04, -900, 202},         // three turns west
      {10.03, 179.98 + 360, 151}, // a turn east, mid-row: 100 x 1.5 + 1
      {10.01, 179.97, 50.5},
      {9.9999, 179.97, none},     // just south of the grid
      {10.0401, 179.97, none},    // just north
      {10.01, 179.9599, none},    // just west
      {10.01, 180.0001, none},    // just east
  };
  for (const Case& c : cases) {
    const double height = grid.heightAt({c.latitude, c.longitude});
    if (std::isnan(c.height)) {
      EXPECT_TRUE(std::isnan(height)) << c.latitude << " " << c.longitude;
    } else {
      EXPECT_NEAR(height, c.height, 1e-3) << c.latitude << " " << c.longitude;
    }
  }
}

TEST(CloudTerrainGrid, AnUnknownHeightMakesItsCellsUnknown) {
  CloudTerrainGrid grid = smallGrid();
  grid.heights[4] = std::nanf("");  // the middle node
  EXPECT_TRUE(std::isnan(grid.heightAt({10.01, 179.97})));
  EXPECT_TRUE(std::isnan(grid.heightAt({10.03, 179.99})));
  // Even where the middle node has no weight its NaN carries through.
  EXPECT_TRUE(std::isnan(grid.heightAt({10, 179.97})));
}

}  // namespace
}  // namespace orvane::weather
