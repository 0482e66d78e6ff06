/*
 * Checks which forecast cells are picked around a camera and its rings, and how the pick thins out
 * with distance. A cell is a row and column index plus a column step, so the tests find cells by
 * index and turn to their centres for distances. The lower tests check the context and the
 * per-cell test directly, with margins passed in by hand.
 */
#include "weather/camera_cloud/core/forecast_cell_selection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "weather/camera_cloud/core/cloud_path_geometry.h"

namespace orvane::weather {
namespace {

// 0.25 / cos(latitude) is 0.5 at 60 degrees and 1.44 at 80, where 1.5 is expected. At 85 it would
// be 2.87, so the cases from there on pin the cap of 2.0.
TEST(ForecastCellSelection, ColumnStepFollowsTheLatitude) {
  struct Case {
    double latitude;
    double step;
  };
  const Case cases[] = {{0, 0.25}, {60, 0.5}, {-60, 0.5}, {80, 1.5}, {85, 2.0}, {87, 2.0}, {89, 2.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(forecastColumnStep(c.latitude), c.step) << c.latitude;
}

TEST(ForecastCellSelection, RingsOfTwoPointsAreIgnored) {
  const GeoPoint camera{10, 20};
  const std::vector<std::vector<GeoPoint>> rings{{{10, 25}, {11, 25}}};
  const CloudCellContext context = cloudCellContext(camera, rings, 50'000);
  EXPECT_TRUE(context.rings.empty());
  EXPECT_EQ(selectForecastCells(camera, rings, 50'000).cells, selectForecastCells(camera, {}, 50'000).cells);
}

TEST(ForecastCellSelection, NearCellsAllComeWithinTheRadiusAndMargin) {
  const GeoPoint camera{0.1, 0.1};
  const ForecastCellSelection selection = selectForecastCells(camera, {}, 100'000);
  EXPECT_DOUBLE_EQ(selection.columnStep, 0.25);
  EXPECT_EQ(selection.thinning, 2);
  ASSERT_FALSE(selection.cells.empty());
  for (const CloudForecastCell& cell : selection.cells) {
    const double d = distanceAndBearing(camera, cell.centre()).distance;
    // Radius plus margin reaches about 222 km, which leaves a band beyond 200 km where the parity
    // checks below apply.
    EXPECT_LE(d, 100'000 + 2 * 61'157.21 + 1);
    if (d > 200'000) {
      // A negative odd index gives -1 here, so comparing with 0 works on both sides of the equator
      // and meridian.
      EXPECT_EQ(cell.row % 2, 0);
      EXPECT_EQ(cell.column % 2, 0);
    }
  }
  // Row-major order.
  EXPECT_TRUE(std::is_sorted(selection.cells.begin(), selection.cells.end(), [](const auto& a, const auto& b) {
    return a.row < b.row || (a.row == b.row && a.column < b.column);
  }));
  // The cell under the camera is asked for.
  EXPECT_NE(std::find(selection.cells.begin(), selection.cells.end(), CloudForecastCell{0, 0, 0.25}), selection.cells.end());
}

TEST(ForecastCellSelection, CellsBeyondTwoHundredKilometresWithOddIndicesAreDropped) {
  const GeoPoint camera{0, 0};
  // A ring far east that covers cells around 3 degrees (about 333 km) away.
  const std::vector<std::vector<GeoPoint>> rings{{{-0.6, 2.6}, {-0.6, 3.4}, {0.6, 3.4}, {0.6, 2.6}}};
  const ForecastCellSelection selection = selectForecastCells(camera, rings, 50'000);
  EXPECT_EQ(selection.thinning, 2);
  const auto has = [&](long long row, long long column) {
    return std::find(selection.cells.begin(), selection.cells.end(), CloudForecastCell{row, column, 0.25}) !=
           selection.cells.end();
  };
  EXPECT_TRUE(has(0, 12));   // 3.0 degrees, even indices
  EXPECT_FALSE(has(1, 13));  // odd indices beyond 200 km
  // Column 13 lies at 3.25 degrees, inside the ring, so its odd column alone drops it.
  EXPECT_FALSE(has(0, 13));
  EXPECT_TRUE(has(1, 1));    // near the camera every cell counts
}

TEST(ForecastCellSelection, ThinsUntilAtMostNineHundredCells) {
  const ForecastCellSelection selection = selectForecastCells({45, 7}, {}, 600'000);
  EXPECT_GT(selection.thinning, 2);
  // At a thinning of 16 more than 900 cells are accepted.
  EXPECT_TRUE(selection.cells.size() <= 900 || selection.thinning == 16);
}

TEST(ForecastCellSelection, CellTestAcceptsInsideOrNearARing) {
  const GeoPoint camera{0, 0};
  const CloudCellContext context =
      cloudCellContext(camera, {{{-1, 4}, {-1, 6}, {1, 6}, {1, 4}}}, 10'000);
  EXPECT_TRUE(cloudCellTest(context, {0, 5}, 0));           // inside
  EXPECT_TRUE(cloudCellTest(context, {0, 3.8}, 30'000));    // about 22 km west of the ring
  EXPECT_FALSE(cloudCellTest(context, {0, 3.8}, 10'000));
  // About 11.1 km away: outside the 10 km radius, but within the 12 km that the margin allows.
  EXPECT_TRUE(cloudCellTest(context, {0, 0.1}, 2'000));     // within radius + margin of the camera
  EXPECT_FALSE(cloudCellTest(context, {0, 2}, 2'000));
}

}  // namespace
}  // namespace orvane::weather
