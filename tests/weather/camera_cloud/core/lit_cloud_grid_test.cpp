#include "weather/camera_cloud/core/lit_cloud_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(SmoothGrid121, WeighsEachCellTwiceItsNeighboursAcrossThenDown) {
  std::vector<float> row{0, 4, 0};
  smoothGrid121(row, 1, 3);
  // First pass: (0*2+4)/3, (0+8+0)/4, (4+0)/3; second pass again.
  const double a = 4.0 / 3, b = 2.0;
  EXPECT_NEAR(row[0], (2 * a + b) / 3, 1e-6);
  EXPECT_NEAR(row[1], (a + 2 * b + a) / 4, 1e-6);
  EXPECT_NEAR(row[2], (b + 2 * a) / 3, 1e-6);
}

TEST(SmoothGrid121, LeavesOutNaNCells) {
  std::vector<float> allNaN(9, kNaN);
  smoothGrid121(allNaN, 3, 3);
  for (float v : allNaN) EXPECT_TRUE(std::isnan(v));

  std::vector<float> lone(9, kNaN);
  lone[4] = 0.7F;
  smoothGrid121(lone, 3, 3);
  EXPECT_FLOAT_EQ(lone[4], 0.7F);
  // NaN cells take the mean of their numeric neighbours: across, then down.
  for (float v : lone) EXPECT_FLOAT_EQ(v, 0.7F);
}

// The earth-fixed unit vector of the Sun seen at `elevation` towards the east
// from a point on the equator at longitude 0.
std::array<double, 3> sunEastAt(double elevation) {
  const double e = elevation * std::numbers::pi / 180;
  return {std::sin(e), std::cos(e), 0};
}

LitCloudJob jobAt(double sunElevation, double cover) {
  LitCloudJob job;
  job.camera = {0, 0};
  job.observerHeight = 100;
  job.level = CloudBand::mid;
  job.forecast.grid.longitudeStep = 0.25;
  for (int r = -8; r <= 8; ++r) {
    for (int c = -8; c <= 8; ++c) job.forecast.grid.cells[cloudGridKey(r, c)].values = {10.0, cover, 0.0};
  }
  job.sunDirection = sunEastAt(sunElevation);
  job.radius = 100'000;
  return job;
}

TEST(LitCloudGrid, LaysOutTheLatticeAroundTheCamera) {
  const LitCloudGrid grid = computeLitCloudGrid(jobAt(2, 80));
  EXPECT_DOUBLE_EQ(grid.rowStep, 0.125);
  EXPECT_DOUBLE_EQ(grid.columnStep, 0.125);
  // g = 0.899 degrees: r0 = floor(-7.19) = -8, rows = ceil((0.899 + 1) / 0.125) + 1.
  EXPECT_DOUBLE_EQ(grid.firstLatitude, -1.0);
  EXPECT_DOUBLE_EQ(grid.firstLongitude, -1.0);
  EXPECT_EQ(grid.rows, 17);
  EXPECT_EQ(grid.columns, 17);
  EXPECT_EQ(grid.colours.size(), 17u * 17u);
  EXPECT_EQ(grid.clearance.size(), grid.colours.size());
  EXPECT_EQ(grid.openSky.size(), grid.colours.size());
  EXPECT_TRUE(grid.ready);
  EXPECT_DOUBLE_EQ(grid.highestCover, 80);
}

TEST(LitCloudGrid, TheLowSunTintsTheCloudsAndCornersKeepTheSkyColour) {
  const LitCloudGrid grid = computeLitCloudGrid(jobAt(2, 80));
  const std::uint32_t sky = packCellColour(skyBaseColour(2), std::nullopt, 0);
  // The corner lies 157 km away, beyond radius + 20 km.
  EXPECT_EQ(grid.colours.front(), sky);
  EXPECT_GT(grid.clearance.front(), 0.99F);  // 1, smoothed with the neighbours
  const std::size_t centre = 8 * 17 + 8;
  EXPECT_NE(grid.colours[centre], sky);
  // 10 % of low cloud between the camera and the mid level.
  EXPECT_NEAR(grid.clearance[centre], 0.9, 0.02);
  // 80 % cover everywhere: no lit cell is open.
  EXPECT_DOUBLE_EQ(grid.openLitShare, 0);
}

TEST(LitCloudGrid, OpenDecksCountAndANightSunLightsNothing) {
  const LitCloudGrid open = computeLitCloudGrid(jobAt(2, 10));
  EXPECT_DOUBLE_EQ(open.openLitShare, 1);
  const LitCloudGrid night = computeLitCloudGrid(jobAt(-20, 10));
  const std::uint32_t sky = packCellColour(skyBaseColour(-20), std::nullopt, 0);
  for (std::uint32_t colour : night.colours) EXPECT_EQ(colour, sky);
  EXPECT_DOUBLE_EQ(night.openLitShare, 0);
}

TEST(CloudShading, TablesOfTheShadingModel) {
  EXPECT_NEAR(skyBaseColour(10)[0], 0.62 * 0.72, 1e-12);
  EXPECT_NEAR(skyBaseColour(3)[1], (0.5 + 0.06) * 0.78, 1e-12);
  EXPECT_NEAR(skyBaseColour(-6)[2], (0.1 + 0.2) * 0.9, 1e-12);
  EXPECT_NEAR(skyBaseColour(-13)[2], 0.1 * 0.9, 1e-12);
  EXPECT_DOUBLE_EQ(cloudLitIntensity(30, 6'000), 1);
  EXPECT_DOUBLE_EQ(cloudLitIntensity(30, 1'000), 0);
  EXPECT_DOUBLE_EQ(cloudLitIntensity(0.5, 1'000), 1);
  EXPECT_DOUBLE_EQ(cloudLitIntensity(30, 3'000), 0.4);
  EXPECT_DOUBLE_EQ(cloudLitIntensity(0.5, 3'000), 1);
  EXPECT_EQ(packCellColour({1, 0, 0}, UnitColour{0, 1, 0}, 1), 0xFF4DFF00u);  // 0.3 red, full green
  const UnitColour aerosol = aerosolCoefficients();
  EXPECT_NEAR(aerosol[0], 0.0513, 1e-12);
  EXPECT_NEAR(aerosol[2], 0.0756, 1e-12);
}

TEST(CloudShading, SunlightReddensTowardsTheHorizonAndEndsBelowTheCloudsHorizon) {
  const auto high = sunlightColour(aerosolCoefficients(), 60, 2'000);
  const auto low = sunlightColour(aerosolCoefficients(), 1, 2'000);
  ASSERT_TRUE(high && low);
  EXPECT_GT((*high)[2], 0.7);
  EXPECT_LT((*low)[2], (*low)[0]);
  // A cloud at 9 km sees the Sun down to about 3.6 degrees below the horizon.
  EXPECT_TRUE(sunlightColour(aerosolCoefficients(), -3.5, 9'000));
  EXPECT_FALSE(sunlightColour(aerosolCoefficients(), -3.8, 9'000));
}

TEST(CloudShading, FixedPointAndElevation) {
  const auto p = vivizFixedPoint({90, 0}, 1'000);
  EXPECT_NEAR(p[2], 6'372'000, 1e-6);
  EXPECT_NEAR(sunElevationAtCell(sunEastAt(12), {0, 0}), 12, 1e-9);
}

TEST(CloudShading, TerrainFallsBackToTheForecastGroundWhereTheGridHasNoHeight) {
  LitCloudJob job;
  job.forecast.grid.longitudeStep = 0.25;
  // Ground elevations 400 m along column 0 and 800 m along column 1; a cell
  // far off without one.
  for (int row = 0; row <= 1; ++row) {
    job.forecast.grid.cells[cloudGridKey(row, 0)].elevation = 400;
    job.forecast.grid.cells[cloudGridKey(row, 1)].elevation = 800;
  }
  job.forecast.grid.cells[cloudGridKey(4, 4)] = {};
  // A terrain grid over (0, 0) ... (0.02, 0.04) with its north-east height unknown.
  job.terrain =
      CloudTerrainGrid{.south = 0, .west = 0, .rows = 2, .columns = 3, .heights = {100, 100, 100, 100, 100, kNaN}};
  EXPECT_NEAR(overlayTerrainAt(job, {0.01, 0.01}), 100, 1e-9);
  EXPECT_NEAR(overlayTerrainAt(job, {0.01, 0.03}), 400 + 400 * 0.12, 1e-9);  // the grid has none: the forecast's
  EXPECT_NEAR(overlayTerrainAt(job, {0.0625, 0.125}), 600, 1e-9);           // outside the grid
  EXPECT_TRUE(std::isnan(overlayTerrainAt(job, {1, 1})));                   // a cell without an elevation
  job.terrain.reset();
  EXPECT_NEAR(overlayTerrainAt(job, {0.01, 0.01}), 400 + 400 * 0.04, 1e-9);
  EXPECT_TRUE(std::isnan(overlayTerrainAt(job, {3, 3})));  // no cell near
}

}  // namespace
}  // namespace orvane::weather
