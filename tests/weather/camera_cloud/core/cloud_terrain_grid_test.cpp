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

}  // namespace
}  // namespace orvane::weather
