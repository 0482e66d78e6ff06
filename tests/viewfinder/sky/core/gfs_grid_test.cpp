#include "viewfinder/sky/core/gfs_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace orvane::viewfinder {
namespace {

// A 0.25-degree grid from (south, west) with `size` points a side and one
// level per entry of `heights`, the cover given per point.
GfsGridRequest gridAround(double south, double west, int size, std::vector<double> heights,
                          const std::function<float(int level, double latitude, double longitude)>& cover) {
  GfsGridRequest grid;
  grid.firstLatitude = south;
  grid.firstLongitude = west;
  grid.lastLatitude = south + 0.25 * (size - 1);
  grid.lastLongitude = west + 0.25 * (size - 1);
  grid.columns = grid.rows = size;
  for (std::size_t k = 0; k < heights.size(); ++k) {
    std::vector<float> clouds, levelHeights;
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        clouds.push_back(cover(static_cast<int>(k), south + 0.25 * row, west + 0.25 * column));
        levelHeights.push_back(static_cast<float>(heights[k]));
      }
    }
    grid.cloudCover.push_back(clouds);
    grid.heights.push_back(levelHeights);
  }
  grid.groundElevation = std::vector<float>(static_cast<std::size_t>(size * size), 0.0f);
  return grid;
}

TEST(GridLookups, PositionsAreFoundOnEitherSideOfTheAntimeridianAndOfGreenwich) {
  GfsGridRequest grid = gridAround(44, 5, 5, {1500}, [](int, double, double) { return 0.0f; });
  auto p = gridPosition(grid, 44.6, 5.3);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->row, 2);
  EXPECT_EQ(p->column, 1);
  EXPECT_NEAR(p->rowFraction, 0.4, 1e-9);
  EXPECT_NEAR(p->columnFraction, 0.2, 1e-9);
  EXPECT_TRUE(gridPosition(grid, 45, 6));  // the last row and column are inside
  EXPECT_FALSE(gridPosition(grid, 45.01, 6));
  EXPECT_FALSE(gridPosition(grid, 44, 4.99));
  EXPECT_FALSE(gridPosition(grid, std::nan(""), 5));

  // A GFS grid in 0..360: a western longitude is taken 360 degrees on.
  grid.firstLongitude = 250;
  grid.lastLongitude = 251;
  EXPECT_EQ(gridPosition(grid, 44, -109.5)->column, 2);
  // A grid laid out past 180 (the point grid near the antimeridian).
  grid.firstLongitude = 179.5;
  grid.lastLongitude = 180.5;
  EXPECT_EQ(gridPosition(grid, 44, -179.75)->column, 3);
  grid.firstLongitude = -180.5;
  grid.lastLongitude = -179.5;
  EXPECT_EQ(gridPosition(grid, 44, 179.75)->column, 1);
  // A filter subset across Greenwich runs from 359.5 to 0.5.
  grid.firstLongitude = 359.5;
  grid.lastLongitude = 0.5;
  EXPECT_EQ(gridPosition(grid, 44, -0.25)->column, 1);
  EXPECT_EQ(gridPosition(grid, 44, 0.25)->column, 3);
  EXPECT_FALSE(gridPosition(grid, 44, 1));
}

TEST(GridLookups, ValuesAreBilinearAndClampedWithTheirFallbacks) {
  GfsGridRequest grid = gridAround(44, 5, 3, {1500, 3000}, [](int level, double latitude, double longitude) {
    return static_cast<float>(level == 0 ? (latitude - 44) * 100 + (longitude - 5) * 40 : 150);
  });
  EXPECT_NEAR(levelCoverAt(grid, 0, 44.125, 5.125), 17.5, 1e-4);
  EXPECT_NEAR(levelCoverAt(grid, 0, 44.5, 5.5), 70, 1e-4);  // the last corner repeats
  EXPECT_EQ(levelCoverAt(grid, 1, 44.2, 5.2), 100);         // clamped
  EXPECT_EQ(levelCoverAt(grid, 0, 43, 5), 0);               // outside
  EXPECT_EQ(levelCoverAt(grid, 5, 44.2, 5.2), 0);           // no such level

  grid.heights[0][0] = 1400;
  EXPECT_EQ(levelHeightAt(grid, 0, 10, 10), 1400);  // outside: the level's first value
  EXPECT_NEAR(levelHeightAt(grid, 0, 44, 5.125), 1450, 1e-3);

  (*grid.groundElevation)[4] = 800;
  EXPECT_NEAR(groundHeightAt(grid, 44.25, 5.25), 800, 1e-3);
  EXPECT_EQ(groundHeightAt(grid, 10, 10), 0);
  grid.groundElevation.reset();
  EXPECT_NEAR(groundHeightAt(grid, 44.25, 5.25), 1300, 1e-3);  // the first level less 200 m
  for (float& h : grid.heights[0]) h = 150;
  EXPECT_EQ(groundHeightAt(grid, 44.25, 5.25), 0);  // never below 0
}

// A place in the middle of a grid 4 degrees each way.
constexpr double kLat = 46.5;
constexpr double kLng = 8;
GfsGridRequest gridAroundPlace(std::vector<double> heights,
                               const std::function<float(int level, double latitude, double longitude)>& cover) {
  return gridAround(kLat - 4, kLng - 4, 33, std::move(heights), cover);
}

TEST(SkyCloudDome, ALevelTooFarAwayAtLowAltitudesLeavesAGapThatSmoothingFills) {
  // 12000 m above the ground: at 2 degrees 343.6 km away (skipped), at 4 degrees 171.6 km (seen).
  const GfsGrid dome = computeSkyCloudDome(gridAroundPlace({12000}, [](int, double, double) { return 100.0f; }), kLat, kLng);
  ASSERT_EQ(dome.opacity.size(), 120u);
  ASSERT_EQ(dome.opacity[0].size(), 46u);
  EXPECT_EQ(dome.azimuthCount, 120);
  EXPECT_EQ(dome.altitudeCount, 46);
  EXPECT_EQ(dome.topAltitude, 90);
  EXPECT_EQ(dome.groundHeight, 0);
  for (int j : {0, 37, 119}) {
    // The horizon row: itself and its two azimuth neighbours full, the row above empty: (2 + 1 + 1) / 7.
    EXPECT_NEAR(dome.opacity[j][0], 4.0 / 7, 1e-9);
    // The gap row between two full rows: 6 of 10.
    EXPECT_NEAR(dome.opacity[j][1], 0.6, 1e-9);
    EXPECT_NEAR(dome.opacity[j][2], 7.0 / 10, 1e-9);  // the empty row below counts 3 of 10
    EXPECT_NEAR(dome.opacity[j][45], 1, 1e-9);
    EXPECT_EQ(dome.baseHeight[j][1], 12000);
  }
}

TEST(SkyCloudDome, ACloudBandIsSeenWhereTheLineOfSightMeetsIt) {
  // 3000 m above the ground at 2 degrees: 85.9 km along the azimuth. Cloud on the grid row 0.75 degrees north only.
  const auto band = [](int, double latitude, double) {
    return std::abs(latitude - (kLat + 0.75)) < 0.01 ? 100.0f : 0.0f;
  };
  const GfsGrid dome = computeSkyCloudDome(gridAroundPlace({3000}, band), kLat, kLng);
  EXPECT_GT(dome.opacity[0][1], 0.3);     // north, 2 degrees up
  EXPECT_EQ(dome.baseHeight[0][1], 3000);
  EXPECT_EQ(dome.opacity[60][1], 0);      // south
  EXPECT_EQ(dome.opacity[0][10], 0);      // higher up, nearer the place
}

TEST(SkyCloudDome, LevelsBelowTheGroundThinCloudAndPlacesOffTheGridStayClear) {
  GfsGridRequest grid = gridAroundPlace({1500, 5000}, [](int level, double, double) { return level == 0 ? 100.0f : 5.0f; });
  for (float& g : *grid.groundElevation) g = 1500;  // the low level lies on the ground
  GfsGrid dome = computeSkyCloudDome(grid, kLat, kLng);
  EXPECT_EQ(dome.groundHeight, 1500);
  for (const auto& row : dome.opacity) {
    for (const double o : row) ASSERT_EQ(o, 0);  // 5 % is below the 6 % that counts
  }
  dome = computeSkyCloudDome(grid, kLat + 20, kLng);
  EXPECT_EQ(dome.groundHeight, 0);
  for (const auto& row : dome.opacity) {
    for (const double o : row) ASSERT_EQ(o, 0);
  }
}

TEST(SkyCloudCells, ThreeLevelsBecomeSlabsAndTenLevelsSpanToTheNextLevel) {
  GfsGridRequest three = gridAround(kLat - 0.25, kLng - 0.25, 3, {2500, 4200, 9160}, [](int level, double, double) {
    return level == 0 ? 50.0f : level == 1 ? 5.0f : 100.0f;
  });
  const GfsGrid dome = computeSkyCloudDome(three, kLat, kLng);
  const std::vector<SkyCloudCell>& cells = skyCloudCells(dome);
  EXPECT_EQ(&skyCloudCells(dome), &cells);  // computed once
  ASSERT_EQ(cells.size(), 18u);             // 9 points, the 5 % level left out
  for (std::size_t i = 1; i < cells.size(); ++i) EXPECT_GE(cells[i - 1].distance, cells[i].distance);
  EXPECT_EQ(cells.back().distance, 0);  // the place's own point comes last
  for (const SkyCloudCell& cell : cells) {
    if (cell.cover == 0.5) {
      EXPECT_EQ(cell.baseHeight, 1900);
      EXPECT_EQ(cell.topHeight, 3100);
    } else {
      EXPECT_EQ(cell.cover, 1);
      EXPECT_EQ(cell.baseHeight, 9160 - 1200);
      EXPECT_EQ(cell.topHeight, 9160 + 1200);
    }
    EXPECT_NEAR(cell.size, 0.25 * M_PI / 180 * 6371000 / 1.3, 1e-6);
  }
  const auto north = std::find_if(cells.begin(), cells.end(), [](const SkyCloudCell& c) {
    return c.latitude > kLat && c.longitude == kLng;
  });
  ASSERT_NE(north, cells.end());
  EXPECT_NEAR(north->bearing, 0, 1e-9);
  EXPECT_NEAR(north->distance, 0.25 * M_PI / 180 * 6371000, 1e-6);
  const auto west = std::find_if(cells.begin(), cells.end(), [](const SkyCloudCell& c) {
    return c.latitude == kLat && c.longitude < kLng;
  });
  EXPECT_NEAR(west->bearing, 270, 1e-9);

  const std::vector<double> tenHeights = {110, 760, 1460, 3010, 4200, 5570, 7190, 9160, 9100, 11790};
  const GfsGrid ten = computeSkyCloudDome(
      gridAround(kLat, kLng, 1, tenHeights, [](int, double, double) { return 60.0f; }), kLat, kLng);
  const std::vector<SkyCloudCell>& tenCells = skyCloudCells(ten);
  ASSERT_EQ(tenCells.size(), 10u);
  EXPECT_EQ(tenCells[2].baseHeight, 1460);
  EXPECT_EQ(tenCells[2].topHeight, 3010);
  EXPECT_EQ(tenCells[7].topHeight, 9160 + 20);  // the next level is not above it
  EXPECT_EQ(tenCells[9].topHeight, 11790 + 500);
  EXPECT_NEAR(tenCells[0].size, 0.25 * M_PI / 180 * 6371000 / 1.3, 1e-6);  // one row: 0.25 degrees

  GfsGridRequest far = three;
  far.firstLatitude += 3;  // 300 km and more away
  far.lastLatitude += 3;
  EXPECT_TRUE(skyCloudCells(computeSkyCloudDome(far, kLat, kLng)).empty());
  EXPECT_TRUE(skyCloudCells(computeSkyCloudDome(GfsGridRequest{}, kLat, kLng)).empty());
}

TEST(WeatherCellKey, RoundsToTwentiethsOfADegree) {
  EXPECT_EQ(weatherCellKey(47.26, 8.02), "945_160");
  EXPECT_EQ(weatherCellKey(-33.87, 151.21), "-677_3024");
  EXPECT_EQ(coordinateKeyPart(-0.024), "0");
  EXPECT_EQ(coordinateKeyPart(0.025), "1");
}

}  // namespace
}  // namespace orvane::viewfinder
