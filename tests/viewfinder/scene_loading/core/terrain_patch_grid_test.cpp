#include "viewfinder/scene_loading/core/terrain_patch_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(TerrainPatchGridTest, SpacingDoublesUntilBothSidesFit104Samples) {
  // 0.05 degrees at 3 arc-seconds: 60 steps, 61 samples.
  const PatchGrid small = patchGridSpacing(47.0, 47.05, 8.0, 8.05);
  EXPECT_EQ(small.spacing, 1.0 / 1200);
  EXPECT_EQ(small.rows, 61);
  EXPECT_EQ(small.columns, 61);
  EXPECT_NEAR(small.southOrigin, 47.0, 1e-12);
  EXPECT_NEAR(small.westOrigin, 8.0, 1e-12);

  // A degree needs 1200, 600, 300, 150 and then 75 steps: 48 arc-seconds.
  const PatchGrid degree = patchGridSpacing(47.0, 48.0, 8.0, 9.0);
  EXPECT_DOUBLE_EQ(degree.spacing, 16.0 / 1200);
  EXPECT_GE(degree.rows, 76);
  EXPECT_LE(degree.rows, 77);
  EXPECT_GE(degree.columns, 76);
  EXPECT_LE(degree.columns, 77);

  // The origin snaps down onto the spacing; the far side rounds up.
  const PatchGrid offGrid = patchGridSpacing(47.0004, 47.0101, -8.0101, -8.0004);
  EXPECT_EQ(offGrid.spacing, 1.0 / 1200);
  EXPECT_NEAR(offGrid.southOrigin, 47.0, 1e-12);
  EXPECT_NEAR(offGrid.westOrigin, -8.0 - 13.0 / 1200, 1e-12);
  EXPECT_EQ(offGrid.rows, 14);     // 47.0 .. 47 + 13/1200
  EXPECT_EQ(offGrid.columns, 14);  // -8 - 13/1200 .. -8
}

TEST(TerrainPatchGridTest, SidesOf104SamplesFitAnd105Double) {
  // Up to 103 steps of 3 arc-seconds: 104 samples, kept.
  EXPECT_EQ(patchGridSpacing(10.0001, 10.0 + 102.9 / 1200, 20.0, 20.01).rows, 104);
  EXPECT_EQ(patchGridSpacing(10.0001, 10.0 + 102.9 / 1200, 20.0, 20.01).spacing, 1.0 / 1200);
  // 104 steps: 105 samples along one side only; doubled.
  EXPECT_EQ(patchGridSpacing(10.0001, 10.0 + 103.1 / 1200, 20.0, 20.01).spacing, 2.0 / 1200);
  EXPECT_EQ(patchGridSpacing(20.0, 20.01, 10.0001, 10.0 + 103.1 / 1200).spacing, 2.0 / 1200);
}

TEST(TerrainPatchGridTest, DegenerateAndHugeBoxes) {
  // A point still gets a 2 x 2 grid.
  const PatchGrid point = patchGridSpacing(47.0, 47.0, 8.0, 8.0);
  EXPECT_EQ(point.rows, 2);
  EXPECT_EQ(point.columns, 2);
  // No spacing up to 2^23 x 3 arc-seconds fits: 104 x 104 from the corner.
  const PatchGrid huge = patchGridSpacing(0, 1.03e9, -5, 5);
  EXPECT_EQ(huge, (PatchGrid{.rows = 104, .columns = 104, .southOrigin = 0, .westOrigin = -5, .spacing = 1e7}));
}

TEST(TerrainPatchGridTest, ImageryZoomBySizeInMetres) {
  struct Case {
    std::string name;
    double latitudeSpan, longitudeSpan, latitude;
    int zoom;
  };
  const std::vector<Case> cases{
      {"just over 70 km north-south", 70001.0 / 111320, 0, 0, 8},
      {"just under 70 km", 69999.0 / 111320, 0, 0, 9},
      {"just over 38 km", 38001.0 / 111320, 0, 0, 9},
      {"just under 38 km", 37999.0 / 111320, 0, 0, 10},
      // A degree of longitude at 60 degrees is 55 660 m.
      {"a degree of longitude at 60 N", 0.1, 1, 60, 9},
      {"the same at 80 S: 19 330 m", 0.1, 1, -80, 10},
      {"negative spans count by size", -1, -0.1, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(patchImageryZoom(c.latitudeSpan, c.longitudeSpan, c.latitude), c.zoom);
  }
}

TEST(TerrainPatchGridTest, TwoTrianglesPerCellRowByRow) {
  // 2 rows of 3: cells (0, 1, 3, 4) and (1, 2, 4, 5).
  EXPECT_EQ(gridTriangleIndices(2, 3), (std::vector<std::uint16_t>{3, 4, 0, 4, 1, 0, 4, 5, 1, 5, 2, 1}));
  // 3 rows of 2: cells (0, 1, 2, 3) and (2, 3, 4, 5).
  EXPECT_EQ(gridTriangleIndices(3, 2), (std::vector<std::uint16_t>{2, 3, 0, 3, 1, 0, 4, 5, 2, 5, 3, 2}));
  const std::vector<std::uint16_t> full = gridTriangleIndices(104, 104);
  EXPECT_EQ(full.size(), std::size_t(103 * 103 * 6));
  EXPECT_EQ(full.back(), 104 * 102 + 102);  // the last cell's a
  EXPECT_TRUE(gridTriangleIndices(1, 5).empty());
}

}  // namespace
}  // namespace orvane::viewfinder
