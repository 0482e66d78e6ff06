#include "weather/camera_cloud/core/cloud_cover_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The metres of `degrees` on the 6,371 km sphere.
double metres(double degrees) { return degrees * std::numbers::pi / 180 * 6'371'000; }

// 3 x 3 cells around (0, 0), all 50 % low cloud but (0, -1), which has none.
CloudGrid smallForecast() {
  CloudGrid grid{.referenceLongitude = 0, .longitudeStep = 0.25, .searchRadius = 1, .cells = {}};
  for (int row = -1; row <= 1; ++row) {
    for (int column = -1; column <= 1; ++column) grid.cells[cloudGridKey(row, column)].values = {50.0, 0.0, 0.0};
  }
  grid.cells[cloudGridKey(0, -1)].values[0] = std::nullopt;
  return grid;
}

TEST(CloudCoverGrid, NodesReadTheCoverAndTellClearSkyFromMissingCells) {
  const CloudCoverGrid grid = buildCloudCoverGrid(smallForecast(), CloudBand::low, {0, 0}, 20'000);
  EXPECT_DOUBLE_EQ(grid.south, -0.5);
  EXPECT_DOUBLE_EQ(grid.west, -0.5);
  EXPECT_DOUBLE_EQ(grid.latitudeStep, 0.25);
  EXPECT_DOUBLE_EQ(grid.longitudeStep, 0.25);
  ASSERT_EQ(grid.rows, 5);
  ASSERT_EQ(grid.columns, 5);
  // South row first. 50: all four cells of the node's square have cover; NaN:
  // the nearest cell lacks it; 0: no value here but the cells around have one.
  const double expected[5][5] = {
      {0, 0, 0, 0, 0},
      {0, 0, 50, 0, 0},
      {kNaN, kNaN, 50, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
  };
  ASSERT_EQ(grid.values.size(), 25u);
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 5; ++i) {
      const double value = grid.values[j * 5 + i];
      if (std::isnan(expected[j][i])) {
        EXPECT_TRUE(std::isnan(value)) << j << "," << i;
      } else {
        EXPECT_DOUBLE_EQ(value, expected[j][i]) << j << "," << i;
      }
    }
  }
}

TEST(CloudCoverGrid, EdgesStepOutwardOnceTheRadiusPassesACellLine) {
  struct Case {
    double latitude;
    double radius;  // metres
    double south;
    int rows;
    double west;
    int columns;
  };
  const Case cases[] = {
      {0, metres(0.249), -0.5, 5, -0.5, 5},    // just inside a quarter degree
      {0, metres(0.251), -0.75, 7, -0.75, 7},  // just past it
      // At 60 degrees a longitude degree is half as long: twice the columns.
      {60, metres(0.249), 59.5, 5, -0.75, 7},
      {60, metres(0.251), 59.25, 7, -1.0, 9},
  };
  for (const Case& c : cases) {
    const CloudCoverGrid grid = buildCloudCoverGrid(CloudGrid{}, CloudBand::low, {c.latitude, 0}, c.radius);
    EXPECT_DOUBLE_EQ(grid.south, c.south) << c.latitude << " " << c.radius;
    EXPECT_EQ(grid.rows, c.rows) << c.latitude << " " << c.radius;
    EXPECT_DOUBLE_EQ(grid.west, c.west) << c.latitude << " " << c.radius;
    EXPECT_EQ(grid.columns, c.columns) << c.latitude << " " << c.radius;
    EXPECT_EQ(grid.values.size(), static_cast<std::size_t>(c.rows * c.columns));
  }
}

TEST(CloudCoverGrid, NodesPastTheAntimeridianReadTheCellsThere) {
  CloudGrid forecast{.referenceLongitude = 179.9, .longitudeStep = 0.25, .searchRadius = 1, .cells = {}};
  // Rows -1 ... 2, columns 719 ... 722 (179.75 ... -179.5): a 4 x 4 block.
  for (int row = -1; row <= 2; ++row) {
    for (int column = 719; column <= 722; ++column) forecast.cells[cloudGridKey(row, column)].values = {30.0, 0.0, 0.0};
  }
  const CloudCoverGrid grid = buildCloudCoverGrid(forecast, CloudBand::low, {0.1, 179.9}, 10'000);
  // The node at (0, 180.25) lies at column 721, the first east of the line.
  const int column = static_cast<int>(std::lround((180.25 - grid.west) / 0.25));
  const int row = static_cast<int>(std::lround((0 - grid.south) / 0.25));
  ASSERT_LT(column, grid.columns);
  EXPECT_DOUBLE_EQ(grid.values[row * grid.columns + column], 30);
}

}  // namespace
}  // namespace orvane::weather
