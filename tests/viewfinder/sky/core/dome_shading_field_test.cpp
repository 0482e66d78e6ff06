/*
 * Checks the flattening of a computed sky dome into the shading field the colour model reads.
 * Opacity and base height move from nested rows to one array indexed by azimuth * 46 + altitude,
 * and the grid lookups become functions that must go on working after the dome is gone.
 */
#include "viewfinder/sky/core/dome_shading_field.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvane::viewfinder {
namespace {

// Low cloud thickening eastward over a 2-degree grid, ground 300 m.
GfsGridRequest eastwardCloud() {
  GfsGridRequest grid;
  grid.firstLatitude = 45.5;
  grid.lastLatitude = 47.5;
  grid.firstLongitude = 7;
  grid.lastLongitude = 9;
  grid.columns = grid.rows = 9;
  std::vector<float> cover, heights;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      // Cover runs from 0 percent in the western column to 100 in the eastern one.
      cover.push_back(static_cast<float>(c * 12.5));
      heights.push_back(1500);
    }
  }
  grid.cloudCover = {cover};
  grid.heights = {heights};
  grid.groundElevation = std::vector<float>(81, 300.0f);
  return grid;
}

TEST(DomeShadingField, TheShadingReadsTheDomeAndItsGridByDirectionIndex) {
  auto dome = std::make_unique<GfsGrid>(computeSkyCloudDome(eastwardCloud(), 46.5, 8));
  const SkyShadingField field = skyShadingFieldOf(*dome);
  ASSERT_EQ(field.opacity.size(), 120u * 46u);
  ASSERT_EQ(field.baseHeight.size(), 120u * 46u);
  EXPECT_EQ(field.opacity[30 * 46 + 10], dome->opacity[30][10]);
  EXPECT_EQ(field.baseHeight[30 * 46 + 10], dome->baseHeight[30][10]);
  // Azimuth index 30 is 90 degrees and 90 is 270 degrees; altitude index 3 is 6 degrees up.
  EXPECT_GT(field.opacity[30 * 46 + 3], field.opacity[90 * 46 + 3]);  // east is cloudier than west
  EXPECT_EQ(field.groundHeight, 300);
  EXPECT_EQ(field.latitude, 46.5);
  // Read before the dome is destroyed, to compare with the field's own lookup afterwards.
  // Longitude 8.3 is column 5.2, so about 5.2 * 12.5 = 65 percent.
  const double cover = levelCoverAt(dome->grid, 0, 46.6, 8.3);
  dome.reset();  // the lookups keep their own grid
  EXPECT_EQ(field.grid.levels, 1);
  EXPECT_TRUE(field.grid.contains(46.6, 8.3));
  EXPECT_FALSE(field.grid.contains(50, 8));
  EXPECT_DOUBLE_EQ(field.grid.coverAt(0, 46.6, 8.3), cover);
  EXPECT_DOUBLE_EQ(field.grid.heightAt(0, 46.6, 8.3), 1500);
  EXPECT_EQ(field.grid.groundGridAt(46.6, 8.3), 300);
  EXPECT_EQ(field.grid.groundGridAt(50, 8), std::nullopt);

  GfsGridRequest withoutGround = eastwardCloud();
  withoutGround.groundElevation.reset();
  EXPECT_EQ(skyShadingFieldOf(computeSkyCloudDome(withoutGround, 46.5, 8)).grid.groundGridAt(46.6, 8.3), std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
