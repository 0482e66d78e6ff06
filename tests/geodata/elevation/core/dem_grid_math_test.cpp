#include "geodata/elevation/core/dem_grid_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::geodata {
namespace {

TEST(DemGridMath, TerrainZoomFromTheLargerSpan) {
  const struct {
    double span;
    int maxZoom;
    int zoom;
  } cases[] = {
      {1.0, 13, 11},    // round(log2 2880) = 11
      {5.0, 13, 10},    // clamped to 4: log2 720 = 9.49 -> 9 -> 10
      {0.004, 13, 13},  // a ground-height box: 19.5 -> 13
      {0.004, 16, 16},  // 19.46 -> 19 -> 16 for Esri
      {0.05, 16, 16},   // log2 57600 = 15.81 -> 16
      {0.1, 16, 15},    // log2 28800 = 14.81 -> 15
  };
  for (const auto& c : cases)
    EXPECT_EQ(terrainGridZoom(46 + c.span, 7 + c.span / 2, 46, 7, c.maxZoom), c.zoom) << c.span;
  EXPECT_EQ(terrainGridZoom(46.1, 9.0, 46.0, 7.0, 13), 10);  // the east-west span counts too
}

TEST(DemGridMath, HgtGridKeys) {
  EXPECT_EQ(hgtTileGridKey(-0.5, -0.5), 89179);
  EXPECT_EQ(hgtTileGridKey(46.2, 7.4), 136187);
  EXPECT_EQ(hgtTileGridKey(0.0, 0.0), 90180);
}

TEST(DemGridMath, LoweringIsSmoothAndEndsAtTheRadius) {
  EXPECT_DOUBLE_EQ(terrainLowering(0, 3, 859.4), 3.0);
  EXPECT_DOUBLE_EQ(terrainLowering(859.4 / 2, 3, 859.4), 1.5);
  EXPECT_DOUBLE_EQ(terrainLowering(859.4, 3, 859.4), 0.0);
  EXPECT_DOUBLE_EQ(terrainLowering(2000, 3, 859.4), 0.0);
  EXPECT_GT(terrainLowering(859.3, 3, 859.4), 0.0);
}

TEST(DemGridMath, ThePitDropNeedsACameraMoreThanFiveCentimetresDown) {
  EXPECT_FALSE(cameraPitDrop(500, 500));  // at the ground
  EXPECT_FALSE(cameraPitDrop(500, 510));  // above it
  EXPECT_FALSE(cameraPitDrop(0.05, 0));   // 0.05 m down, exactly
  EXPECT_DOUBLE_EQ(*cameraPitDrop(0.0501, 0), 0.0501);
  EXPECT_DOUBLE_EQ(*cameraPitDrop(500, 497), 3.0);
  EXPECT_FALSE(cameraPitDrop(500, -INFINITY));
  EXPECT_FALSE(cameraPitDrop(NAN, 500));
}

TEST(DemGridMath, PitRadiusSubtendsTwoTenthsOfADegreeWithinItsLimits) {
  // Hand values: drop / tan(0.2 deg), tan(0.2 deg) = 0.00349067268159625 (python3 math.tan).
  const struct {
    double drop;
    double radius;
  } cases[] = {
      {0.5, 200},  // 143.24 m raised to the minimum
      {1, 286.4777340116318},
      {3, 859.4332020348953},
      {69.81, 19999.0},  // just inside the maximum (69.81 / 0.0034906726816 = 19999.0)
      {100, 20000},      // 28647.9 m held to the maximum
  };
  for (const auto& c : cases) EXPECT_NEAR(cameraPitRadius(c.drop), c.radius, 0.05) << c.drop;
}

}  // namespace
}  // namespace orvane::geodata
