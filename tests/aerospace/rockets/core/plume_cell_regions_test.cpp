#include "aerospace/rockets/core/plume_cell_regions.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

using Ring = std::vector<std::array<double, 2>>;

// Cells of step 1 from (10, 20); classes[i][j] is the sky class of row i
// (north) and column j (east), -1 for no cell.
RocketTransitMap classMap(const std::vector<std::vector<int>>& classes, double lat0 = 10, double lng0 = 20) {
  RocketTransitMap map;
  map.step = 1;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    for (std::size_t j = 0; j < classes[i].size(); ++j) {
      if (classes[i][j] < 0) continue;
      map.cells.push_back({lat0 + double(i), lng0 + double(j), double(classes[i][j]), 30});
    }
  }
  return map;
}

TEST(PlumeCellRegions, NothingWithoutCellsOrForDaylightCells) {
  EXPECT_TRUE(computePlumeCellRegions(RocketTransitMap{}).empty());
  EXPECT_TRUE(computePlumeCellRegions(classMap({{0, 0}, {0, 0}})).empty());
}

TEST(PlumeCellRegions, OneCellIsACounterClockwiseSquareAroundIt) {
  const auto regions = computePlumeCellRegions(classMap({{2}}));
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].skyClass, 2);
  EXPECT_EQ(regions[0].outer, (Ring{{9.5, 19.5}, {9.5, 20.5}, {10.5, 20.5}, {10.5, 19.5}}));
  EXPECT_TRUE(regions[0].holes.empty());
}

TEST(PlumeCellRegions, StraightRunsKeepOnlyTheirCorners) {
  // An L of twilight cells: six corners, none on a straight run.
  const auto regions = computePlumeCellRegions(classMap({{1, 1, 1}, {1, -1, -1}}));
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].outer,
            (Ring{{9.5, 19.5}, {9.5, 22.5}, {10.5, 22.5}, {10.5, 20.5}, {11.5, 20.5}, {11.5, 19.5}}));
}

TEST(PlumeCellRegions, AnEnclosedCellOfAnotherClassIsAClockwiseHole) {
  const auto regions = computePlumeCellRegions(classMap({{1, 1, 1}, {1, 2, 1}, {1, 1, 1}}));
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0].skyClass, 1);
  EXPECT_EQ(regions[0].outer, (Ring{{9.5, 19.5}, {9.5, 22.5}, {12.5, 22.5}, {12.5, 19.5}}));
  ASSERT_EQ(regions[0].holes.size(), 1u);
  EXPECT_EQ(regions[0].holes[0], (Ring{{10.5, 21.5}, {10.5, 20.5}, {11.5, 20.5}, {11.5, 21.5}}));
  EXPECT_EQ(regions[1].skyClass, 2);
  EXPECT_EQ(regions[1].outer, (Ring{{10.5, 20.5}, {10.5, 21.5}, {11.5, 21.5}, {11.5, 20.5}}));

  // A gap without any cell is a hole as well.
  const auto withGap = computePlumeCellRegions(classMap({{2, 2, 2}, {2, -1, 2}, {2, 2, 2}}));
  ASSERT_EQ(withGap.size(), 1u);
  EXPECT_EQ(withGap[0].holes.size(), 1u);
}

TEST(PlumeCellRegions, CellsTouchingAtACornerMakeOneRingPinchedThere) {
  // The smallest turn at the shared corner crosses into the other cell, so
  // the outline passes the corner twice (both diagonals).
  const auto rising = computePlumeCellRegions(classMap({{1, -1}, {-1, 1}}));
  ASSERT_EQ(rising.size(), 1u);
  EXPECT_EQ(rising[0].outer, (Ring{{9.5, 19.5}, {9.5, 20.5}, {10.5, 20.5}, {10.5, 21.5}, {11.5, 21.5}, {11.5, 20.5},
                                   {10.5, 20.5}, {10.5, 19.5}}));
  const auto falling = computePlumeCellRegions(classMap({{-1, 1}, {1, -1}}));
  ASSERT_EQ(falling.size(), 1u);
  EXPECT_EQ(falling[0].outer, (Ring{{9.5, 20.5}, {9.5, 21.5}, {10.5, 21.5}, {10.5, 20.5}, {11.5, 20.5}, {11.5, 19.5},
                                    {10.5, 19.5}, {10.5, 20.5}}));
}

TEST(PlumeCellRegions, ARowAcrossTheAntimeridianIsOneArea) {
  RocketTransitMap map;
  map.step = 1;
  map.cells = {{0, 179.5, 2, 10}, {0, -179.5, 2, 10}, {0, -178.5, 2, 10}};
  const auto regions = computePlumeCellRegions(map);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].outer, (Ring{{-0.5, 179}, {-0.5, -178}, {0.5, -178}, {0.5, 179}}));
}

}  // namespace
}  // namespace orvane::aerospace
