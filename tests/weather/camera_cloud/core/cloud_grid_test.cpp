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
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::mid, point), CloudCoverageStatus::outside);
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::low, point), CloudCoverageStatus::missing);

  grid.cells[cloudGridKey(180, 740)].values = {12.0, std::nan(""), std::nullopt};
  EXPECT_EQ(cloudValueAtLevels(grid, point, CloudBand::low), 12.0);
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::low, point), CloudCoverageStatus::known);
  EXPECT_TRUE(std::isnan(cloudValueAtLevels(grid, point, CloudBand::mid)));
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::mid, point), CloudCoverageStatus::missing);
  // Two cells away is beyond the search radius.
  EXPECT_EQ(cloudCoverageStatus(grid, CloudBand::high, {46.0, -175.05}), CloudCoverageStatus::outside);
}

}  // namespace
}  // namespace orvane::weather
