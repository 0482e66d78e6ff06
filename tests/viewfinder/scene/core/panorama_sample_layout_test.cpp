#include "viewfinder/scene/core/panorama_sample_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::viewfinder {
namespace {

// The grid point (i, j) of one direction's map.
struct GridPoint {
  float x;
  float y;
};
GridPoint at(const PanoramaSampleLayout& maps, std::size_t direction, int i, int j) {
  const std::vector<float>& p = maps.samplePoints.at(direction);
  const auto k = static_cast<std::size_t>(2 * (j * kSphereGridColumns + i));
  return {p[k], p[k + 1]};
}
std::int16_t owner(const PanoramaSampleLayout& maps, int i, int j) {
  return maps.cellOwner.at(static_cast<std::size_t>(j * kSphereCellColumns + i));
}

TEST(PanoramaSampleLayoutTest, EachViewMapsTheGridIntoItsPictureAndDropsTheRest) {
  const std::vector<PanoramaSampleDirection> directions = planPanoramaSamples(1200, 800);
  const PanoramaSampleLayout maps = buildPanoramaSampleLayout(1200, 800, directions);
  ASSERT_EQ(maps.samplePoints.size(), directions.size());
  for (const std::vector<float>& p : maps.samplePoints) EXPECT_EQ(p.size(), 66306u);

  // North on the horizon (i 0, j 64) is the first view's centre.
  EXPECT_NEAR(at(maps, 0, 0, 64).x, 600, 1e-3);
  EXPECT_NEAR(at(maps, 0, 0, 64).y, 400, 1e-3);
  // 45 degrees up lies a quarter of the 180 degree height above it.
  EXPECT_NEAR(at(maps, 0, 0, 32).y, 200, 1e-3);
  // Straight up and south lie on or beyond the first view's edge: dropped.
  EXPECT_TRUE(std::isnan(at(maps, 0, 0, 0).x));
  EXPECT_TRUE(std::isnan(at(maps, 0, 128, 64).y));
  // The zenith view sees the zenith at its centre.
  EXPECT_NEAR(at(maps, 3, 0, 0).x, 600, 0.5);
  EXPECT_NEAR(at(maps, 3, 0, 0).y, 400, 0.5);
  // Every kept point lies at least a pixel inside the picture.
  for (const std::vector<float>& p : maps.samplePoints) {
    for (std::size_t k = 0; k < p.size(); k += 2) {
      if (std::isnan(p[k])) {
        EXPECT_TRUE(std::isnan(p[k + 1]));
        continue;
      }
      ASSERT_GE(p[k], 1);
      ASSERT_LE(p[k], 1199);
      ASSERT_GE(p[k + 1], 1);
      ASSERT_LE(p[k + 1], 799);
    }
  }
}

TEST(PanoramaSampleLayoutTest, CellsGoToTheViewLookingClosestToThem) {
  const PanoramaSampleLayout maps = buildPanoramaSampleLayout(1200, 800, planPanoramaSamples(1200, 800));
  ASSERT_EQ(maps.cellOwner.size(), 256u * 128u);
  EXPECT_TRUE(std::none_of(maps.cellOwner.begin(), maps.cellOwner.end(), [](std::int16_t o) { return o < 0; }))
      << "five views cover the sphere";
  // On the horizon: views at 0, 120 and 240 degrees split the circle.
  EXPECT_EQ(owner(maps, 5, 64), 0);    // 7 degrees
  EXPECT_EQ(owner(maps, 85, 64), 1);   // 120 degrees
  EXPECT_EQ(owner(maps, 170, 64), 2);  // 239 degrees
  EXPECT_EQ(owner(maps, 250, 64), 0);  // 352 degrees
  EXPECT_EQ(owner(maps, 10, 2), 3);    // near the zenith
  EXPECT_EQ(owner(maps, 10, 125), 4);  // near the nadir

  // A view too small to hold any whole cell owns nothing.
  const PanoramaSampleLayout tiny = buildPanoramaSampleLayout(2, 2, {{0, 0}});
  EXPECT_TRUE(std::all_of(tiny.cellOwner.begin(), tiny.cellOwner.end(), [](std::int16_t o) { return o == -1; }));
}

TEST(PanoramaSampleLayoutTest, NearTheZenithTheZenithViewPaintsEveryCellItSeesWhole) {
  const std::vector<PanoramaSampleDirection> directions = planPanoramaSamples(1200, 800);
  const PanoramaSampleLayout maps = buildPanoramaSampleLayout(1200, 800, directions);
  const auto seesWhole = [&](std::size_t k, int i, int j) {
    return !std::isnan(at(maps, k, i, j).x) && !std::isnan(at(maps, k, i + 1, j).x) &&
           !std::isnan(at(maps, k, i, j + 1).x) && !std::isnan(at(maps, k, i + 1, j + 1).x);
  };
  int checked = 0;
  // Rows 0..31: cell centres from 89.3 down to 45.7 degrees up.
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < kSphereCellColumns; ++i) {
      if (!seesWhole(3, i, j)) continue;
      ASSERT_EQ(owner(maps, i, j), 3) << i << "," << j;
      ++checked;
    }
  }
  EXPECT_GT(checked, 32 * 200);
}

TEST(PanoramaSampleLayoutTest, OfTwoViewsAlikeTheFirstOwnsTheCells) {
  const PanoramaSampleLayout maps = buildPanoramaSampleLayout(1200, 800, {{90, 0}, {90, 0}});
  int owned = 0;
  for (const std::int16_t o : maps.cellOwner) {
    ASSERT_NE(o, 1);
    owned += o == 0;
  }
  // East on the horizon (column 64, row 64) is seen.
  EXPECT_EQ(owner(maps, 64, 64), 0);
  EXPECT_GT(owned, 0);
}

}  // namespace
}  // namespace orvane::viewfinder
