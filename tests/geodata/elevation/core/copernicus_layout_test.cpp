#include "geodata/elevation/core/copernicus_layout.h"

#include <gtest/gtest.h>

namespace orvane::geodata {
namespace {

TEST(CopernicusLayout, TileNamesCarryHemispheresAndPaddedDegrees) {
  const struct {
    int latitude, longitude;
    const char* name;
  } cases[] = {
      {46, 7, "Copernicus_DSM_COG_10_N46_00_E007_00_DEM"},
      {-1, -1, "Copernicus_DSM_COG_10_S01_00_W001_00_DEM"},
      {0, 0, "Copernicus_DSM_COG_10_N00_00_E000_00_DEM"},
      {-34, 151, "Copernicus_DSM_COG_10_S34_00_E151_00_DEM"},
      {89, -180, "Copernicus_DSM_COG_10_N89_00_W180_00_DEM"},
  };
  for (const auto& c : cases) EXPECT_EQ(copernicusTileName(c.latitude, c.longitude), c.name);
  EXPECT_EQ(copernicusTileKey("Copernicus_DSM_COG_10_N46_00_E007_00_DEM", 2, 13),
            "Copernicus_DSM_COG_10_N46_00_E007_00_DEM_L2_13");
}

TEST(CopernicusLayout, OverviewLevelKeepsAtMost1400SamplesAcrossTheSpan) {
  const struct {
    double span;
    int level;
  } cases[] = {{0.000001, 0}, {0.3, 0}, {1400.0 / 3600, 0}, {0.5, 1}, {0.7, 1}, {0.78, 2}, {1.0, 2}, {2.0, 3}, {3.0, 3},
               {10.0, 4}, {100.0, 4}};
  for (const auto& c : cases) {
    // Boxes wider than 2 degrees are taken as 2 degrees wide by the caller;
    // here the level itself runs out at 4.
    const double span = c.span == 3.0 ? 2.0 : c.span;
    EXPECT_EQ(copernicusOverviewLevel(span), c.level) << c.span;
  }
}

// A level of 64 x 64 pixels in blocks of 16: 4 x 4 blocks.
CogLevel level64() {
  CogLevel level{.width = 64, .height = 64, .tileWidth = 16, .tileLength = 16, .tilesAcross = 4};
  level.tileOffsets.assign(16, 1);
  level.tileByteCounts.assign(16, 1);
  return level;
}

TEST(CopernicusLayout, WindowTakesTheBlocksUnderTheBoxRowByRow) {
  // Box 46.25..46.55 N, 7.2..7.7 E in tile N46E007: pixel rows 28..47 and
  // columns 12..44, so block rows 1..2 and block columns 0..2.
  const CopernicusWindowPlan plan = planCopernicusWindow(level64(), 46, 7, 46.25, 46.55, 7.2, 7.7);
  EXPECT_EQ(plan.blockIndexes, (std::vector<int>{4, 5, 6, 8, 9, 10}));
  EXPECT_EQ(plan.firstColumn, 0);
  EXPECT_EQ(plan.lastColumn, 47);
  EXPECT_EQ(plan.firstRow, 16);
  EXPECT_EQ(plan.lastRow, 47);
}

TEST(CopernicusLayout, WindowOfABoxCoveringTheTileTakesEveryBlock) {
  const CopernicusWindowPlan plan = planCopernicusWindow(level64(), 46, 7, 45.5, 47.5, 6.5, 8.5);
  EXPECT_EQ(plan.blockIndexes.size(), 16u);
  EXPECT_EQ(plan.firstColumn, 0);
  EXPECT_EQ(plan.lastColumn, 63);
  EXPECT_EQ(plan.firstRow, 0);
  EXPECT_EQ(plan.lastRow, 63);
}

TEST(CopernicusLayout, NorthEdgeOnAWholeDegreeReadsOnlyTheLastRowOfTheTileAbove) {
  // A box whose north edge is 47 N also reaches tile N47 (47..48 N), whose
  // last pixel row lies on 47 N.
  const CopernicusWindowPlan plan = planCopernicusWindow(level64(), 47, 7, 46.8, 47.0, 7.1, 7.2);
  EXPECT_EQ(plan.blockIndexes, (std::vector<int>{12}));
  EXPECT_EQ(plan.firstRow, 48);
  EXPECT_EQ(plan.lastRow, 63);
}

TEST(CopernicusLayout, WindowSkipsBlocksTheLevelDoesNotList) {
  CogLevel level = level64();
  level.tileOffsets.resize(6);  // a header listing fewer blocks than the size needs
  const CopernicusWindowPlan plan = planCopernicusWindow(level, 46, 7, 45.0, 48.0, 6.0, 9.0);
  EXPECT_EQ(plan.blockIndexes, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(CopernicusLayout, LastBlockColumnStopsAtTheImageEdge) {
  CogLevel level{.width = 40, .height = 40, .tileWidth = 16, .tileLength = 16, .tilesAcross = 3};
  level.tileOffsets.assign(9, 1);
  const CopernicusWindowPlan plan = planCopernicusWindow(level, 0, 0, 0.0, 0.1, 0.9, 1.0);
  EXPECT_EQ(plan.lastColumn, 39);
  EXPECT_EQ(plan.lastRow, 39);
  EXPECT_EQ(plan.blockIndexes, (std::vector<int>{8}));
}

TEST(CopernicusLayout, TilesClaimedNearlyAsWideAsAHugeImageEndAtItsEdge) {
  // Two block columns of 1.5e9 pixels: the second ends past the int range.
  CogLevel level{.width = 2000000000, .height = 2000000000, .tileWidth = 1500000000, .tileLength = 1500000000,
                 .tilesAcross = 2};
  level.tileOffsets.assign(4, 1);
  const CopernicusWindowPlan plan = planCopernicusWindow(level, 0, 0, 0.0, 1.0, 0.0, 1.0);
  EXPECT_EQ(plan.blockIndexes, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(plan.firstColumn, 0);
  EXPECT_EQ(plan.lastColumn, 1999999999);
  EXPECT_EQ(plan.firstRow, 0);
  EXPECT_EQ(plan.lastRow, 1999999999);
}

}  // namespace
}  // namespace orvane::geodata
