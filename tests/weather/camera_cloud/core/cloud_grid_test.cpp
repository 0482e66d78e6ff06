#include "weather/camera_cloud/core/cloud_grid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

CloudGrid gridAround(double referenceLongitude) {
  return CloudGrid{.referenceLongitude = referenceLongitude, .longitudeStep = 0.25, .searchRadius = 1, .cells = {}};
}

TEST(CloudGrid, WrapsLongitudesIntoTheWindowAroundItsReference) {
  const CloudGrid grid = gridAround(170);
  EXPECT_DOUBLE_EQ(wrapLongitudeNear(grid, -175), 185);
  EXPECT_DOUBLE_EQ(wrapLongitudeNear(grid, 350), -10);
  EXPECT_DOUBLE_EQ(wrapLongitudeNear(grid, -10), -10);  // the window starts at reference - 180
  EXPECT_DOUBLE_EQ(wrapLongitudeNear(grid, 350.0 + 720), -10);
}

TEST(CloudGrid, CoverageStatusLooksAtTheCellAndItsNeighbours) {
  CloudGrid grid = gridAround(170);
  const GeoPoint point{45.1, -175.05};  // row 180, column 740 after wrapping to 184.95
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::low, point), CloudCoverageStatus::outside);

  grid.cells[cloudGridKey(181, 741)].values = {std::nullopt, 40.0, std::nullopt};
  // The diagonal neighbour is the nearest cell, so its value is known here.
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::mid, point), CloudCoverageStatus::known);
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::low, point), CloudCoverageStatus::missing);

  grid.cells[cloudGridKey(180, 740)].values = {12.0, std::nan(""), std::nullopt};
  EXPECT_EQ(cloudValueAtLevels(grid, point, CloudBand::low), 12.0);
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::low, point), CloudCoverageStatus::known);
  EXPECT_TRUE(std::isnan(cloudValueAtLevels(grid, point, CloudBand::mid)));
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::mid, point), CloudCoverageStatus::missing);
  // Two cells away is beyond the search radius.
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::high, {46.0, -175.05}), CloudCoverageStatus::outside);
}

// Low-band cover on the cells (row, column) of `rows` x `columns` from
// (firstRow, firstColumn), every `stride`-th, valued by `value`.
template <typename F>
void fill(CloudGrid& grid, long long firstRow, long long firstColumn, int rows, int columns, int stride, F value) {
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      grid.cells[cloudGridKey(firstRow + i * stride, firstColumn + j * stride)].values = {value(i, j), 0.0, 0.0};
    }
  }
}

TEST(CloudGrid, CatmullRomPassesThroughTheInnerPointsAndCanOvershoot) {
  const double cases[][6] = {
      {0, 10, 20, 30, 0, 10},     {0, 10, 20, 30, 1, 20},    {0, 10, 20, 30, 0.25, 12.5},
      {0, 0, 10, 10, 0.5, 5},     {0, 100, 100, 0, 0.5, 112.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(catmullRom(c[0], c[1], c[2], c[3], c[4]), c[5]) << c[4];
}

TEST(CloudGrid, BilinearReadsTheFourNodesAroundThePoint) {
  CloudGrid grid = gridAround(170);
  // 2 x 2 cells at (45, 185) ... (45.25, 185.25): 0, 10 / 20, 40.
  const double values[2][2] = {{0, 10}, {20, 40}};
  fill(grid, 180, 740, 2, 2, 1, [&](int i, int j) { return values[i][j]; });
  const GeoPoint inside{45.125, 185.0625};  // v = 0.5, u = 0.25
  EXPECT_DOUBLE_EQ(cloudBilinearAt(grid, inside, 1, CloudBand::low), 13.75);
  EXPECT_DOUBLE_EQ(cloudBilinearAt(grid, {45.125, 185.0625 - 360}, 1, CloudBand::low), 13.75);
  EXPECT_DOUBLE_EQ(cloudBilinearAt(grid, {45, 185}, 1, CloudBand::low), 0);
  // On the last row and column the nodes beyond are missing.
  EXPECT_TRUE(std::isnan(cloudBilinearAt(grid, {45.25, 185.25}, 1, CloudBand::low)));
  EXPECT_TRUE(std::isnan(cloudBilinearAt(grid, {44.99, 185.1}, 1, CloudBand::low)));
  EXPECT_TRUE(std::isnan(cloudBicubicAt(grid, inside, 1, CloudBand::low)));
  // cloudCoverAt falls back to bilinear; cloudValueAtLevels to the nearest cell.
  EXPECT_DOUBLE_EQ(cloudCoverAt(grid, CloudBand::low, inside), 13.75);
  EXPECT_DOUBLE_EQ(cloudValueAtLevels(grid, inside, CloudBand::low), 13.75);
  EXPECT_DOUBLE_EQ(cloudValueAtLevels(grid, {45.25, 185.25}, CloudBand::low), 40);
  EXPECT_TRUE(std::isnan(cloudCoverAt(grid, CloudBand::low, {45.3, 185.3})));
  EXPECT_DOUBLE_EQ(cloudValueAtLevels(grid, {45.3, 185.3}, CloudBand::low), 40);
  EXPECT_TRUE(std::isnan(cloudValueAtLevels(grid, {45.85, 185.3}, CloudBand::low)));  // no cell within one

  grid.cells[cloudGridKey(181, 741)].values[0] = std::nan("");
  EXPECT_TRUE(std::isnan(cloudBilinearAt(grid, inside, 1, CloudBand::low)));
  EXPECT_TRUE(std::isnan(cloudCoverAt(grid, CloudBand::low, inside)));
  EXPECT_DOUBLE_EQ(cloudValueAtLevels(grid, inside, CloudBand::low), 20);  // nearest: (181, 740)
}

TEST(CloudGrid, BicubicNeedsAllSixteenNodesAndCoverIsHeldToAHundred) {
  CloudGrid grid = gridAround(170);
  // 4 x 4 cells around (45.125, 185.125); a plane 10 x row + 2 x column.
  fill(grid, 179, 739, 4, 4, 1, [](int i, int j) { return 10.0 * i + 2.0 * j; });
  const GeoPoint point{45.0625, 185.125};  // row 180.25, column 740.5
  EXPECT_NEAR(cloudBicubicAt(grid, point, 1, CloudBand::low), 10 * 1.25 + 2 * 1.5, 1e-9);
  EXPECT_NEAR(cloudCoverAt(grid, CloudBand::low, point), 15.5, 1e-9);

  // Columns 0, 100, 100, 0 overshoot to 112.5 halfway across.
  CloudGrid ridge = gridAround(170);
  const double across[] = {0, 100, 100, 0};
  fill(ridge, 179, 739, 4, 4, 1, [&](int, int j) { return across[j]; });
  EXPECT_DOUBLE_EQ(cloudBicubicAt(ridge, point, 1, CloudBand::low), 112.5);
  EXPECT_DOUBLE_EQ(cloudCoverAt(ridge, CloudBand::low, point), 100);
  EXPECT_DOUBLE_EQ(cloudValueAtLevels(ridge, point, CloudBand::low), 100);  // bilinear, no overshoot

  // One NaN of the sixteen, a corner, leaves the bilinear value unclamped.
  ridge.cells[cloudGridKey(179, 739)].values[0] = std::nan("");
  EXPECT_TRUE(std::isnan(cloudBicubicAt(ridge, point, 1, CloudBand::low)));
  EXPECT_DOUBLE_EQ(cloudCoverAt(ridge, CloudBand::low, point), 100);
  ridge.cells[cloudGridKey(180, 740)].values[0] = 150;
  EXPECT_DOUBLE_EQ(cloudCoverAt(ridge, CloudBand::low, point), 0.75 * 125 + 0.25 * 100);
}

TEST(CloudGrid, FarPointsReadTheThinnedLattice) {
  CloudGrid grid = gridAround(170);
  grid.searchRadius = 4;
  // Only every fourth cell: rows 176, 180; columns 736, 740.
  const double values[2][2] = {{0, 40}, {80, 40}};
  fill(grid, 176, 736, 2, 2, 4, [&](int i, int j) { return values[i][j]; });
  const GeoPoint point{44.5, 184.5};  // row 178, column 738: halfway on the stride-4 lattice
  EXPECT_TRUE(std::isnan(cloudBilinearAt(grid, point, 1, CloudBand::low)));
  EXPECT_DOUBLE_EQ(cloudBilinearAt(grid, point, 4, CloudBand::low), 40);
  EXPECT_DOUBLE_EQ(cloudValueAtLevels(grid, point, CloudBand::low), 40);
  EXPECT_DOUBLE_EQ(cloudCoverAt(grid, CloudBand::low, point), 40);
  grid.searchRadius = 1;  // without the far stride only the nearest cell could answer, and none is near
  EXPECT_TRUE(std::isnan(cloudCoverAt(grid, CloudBand::low, point)));
  EXPECT_TRUE(std::isnan(cloudValueAtLevels(grid, point, CloudBand::low)));
}

TEST(CloudGrid, ACameraByTheAntimeridianReadsCellsOnBothSides) {
  CloudGrid grid = gridAround(179.9);
  // Columns 719 ... 721 (179.75, 180, 180.25 = -179.75).
  fill(grid, 0, 719, 2, 3, 1, [](int, int j) { return 10.0 * j; });
  EXPECT_NEAR(cloudBilinearAt(grid, {0.1, -179.8}, 1, CloudBand::low), 18, 1e-9);  // column 720.8
  EXPECT_NEAR(cloudBilinearAt(grid, {0.1, 179.8}, 1, CloudBand::low), 2, 1e-9);     // column 719.2
  EXPECT_DOUBLE_EQ(cloudValueAtLevels(grid, {0, -179.75}, CloudBand::low), 20);
}

TEST(CloudGrid, TheNearestCellWinsAndScanOrderBreaksTies) {
  CloudGrid grid = gridAround(0);
  EXPECT_EQ(nearestCloudCell(grid, {1, 1}), nullptr);
  grid.cells[cloudGridKey(5, 4)].values[0] = 2.0;   // row offset +1
  grid.cells[cloudGridKey(4, 3)].values[0] = 1.0;   // column offset -1: earlier in scan order
  grid.cells[cloudGridKey(3, 3)].values[0] = 9.0;   // diagonal
  grid.cells[cloudGridKey(4, 6)].values[0] = 7.0;   // two columns off: outside the 3 x 3
  const CloudGridCell* nearest = nearestCloudCell(grid, {1.05, 0.95});  // rounds to (4, 4)
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(nearest->values[0], 1.0);
  grid.cells[cloudGridKey(4, 4)].values[0] = std::nullopt;  // the cell itself, even without a value
  EXPECT_EQ(nearestCloudCell(grid, {1.05, 0.95}), &grid.cells.at(cloudGridKey(4, 4)));
  EXPECT_TRUE(std::isnan(cloudValueAtLevels(grid, {1.05, 0.95}, CloudBand::low)));
}

TEST(CloudGrid, APointWithAnUnknownCoordinateReadsNothing) {
  CloudGrid grid = gridAround(0);
  for (int r = -2; r <= 2; ++r) {
    for (int c = -2; c <= 2; ++c) grid.cells[cloudGridKey(r, c)] = {.values = {40.0, 50.0, 60.0}, .elevation = 300};
  }
  const double nan = std::nan("");
  for (const GeoPoint& point : {GeoPoint{nan, 0}, GeoPoint{0, nan}, GeoPoint{nan, nan}}) {
    EXPECT_EQ(nearestCloudCell(grid, point), nullptr);
    EXPECT_TRUE(std::isnan(cloudValueAtLevels(grid, point, CloudBand::mid)));
    EXPECT_TRUE(std::isnan(cloudGroundElevationAt(grid, point)));
    EXPECT_TRUE(std::isnan(cloudCoverAt(grid, CloudBand::mid, point)));
  }
  EXPECT_DOUBLE_EQ(cloudValueAtLevels(grid, {0, 0}, CloudBand::mid), 50);
}

}  // namespace
}  // namespace orvane::weather
