#include "viewfinder/scene/core/panorama_sphere_maps.h"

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
GridPoint at(const SphereSampleMaps& maps, std::size_t direction, int i, int j) {
  const std::vector<float>& p = maps.positions.at(direction);
  const auto k = static_cast<std::size_t>(2 * (j * kSphereGridColumns + i));
  return {p[k], p[k + 1]};
}
std::int16_t owner(const SphereSampleMaps& maps, int i, int j) {
  return maps.owners.at(static_cast<std::size_t>(j * kSphereCellColumns + i));
}

TEST(PanoramaSphereMapsTest, EachViewMapsTheGridIntoItsPictureAndDropsTheRest) {
  const std::vector<SphereSampleDirection> directions = sphereSampleDirections(1200, 800);
  const SphereSampleMaps maps = sphereSampleMaps(1200, 800, directions);
  ASSERT_EQ(maps.positions.size(), directions.size());
  for (const std::vector<float>& p : maps.positions) EXPECT_EQ(p.size(), 66306u);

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
  for (const std::vector<float>& p : maps.positions) {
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

TEST(PanoramaSphereMapsTest, CellsGoToTheViewLookingClosestToThem) {
  const SphereSampleMaps maps = sphereSampleMaps(1200, 800, sphereSampleDirections(1200, 800));
  ASSERT_EQ(maps.owners.size(), 256u * 128u);
  EXPECT_TRUE(std::none_of(maps.owners.begin(), maps.owners.end(), [](std::int16_t o) { return o < 0; }))
      << "five views cover the sphere";
  // On the horizon: views at 0, 120 and 240 degrees split the circle.
  EXPECT_EQ(owner(maps, 5, 64), 0);     // 7 degrees
  EXPECT_EQ(owner(maps, 85, 64), 1);    // 120 degrees
  EXPECT_EQ(owner(maps, 170, 64), 2);   // 239 degrees
  EXPECT_EQ(owner(maps, 250, 64), 0);   // 352 degrees
  EXPECT_EQ(owner(maps, 10, 2), 3);     // near the zenith
  EXPECT_EQ(owner(maps, 10, 125), 4);   // near the nadir

  // A view too small to hold any whole cell owns nothing.
  const SphereSampleMaps tiny = sphereSampleMaps(2, 2, {{0, 0}});
  EXPECT_TRUE(std::all_of(tiny.owners.begin(), tiny.owners.end(), [](std::int16_t o) { return o == -1; }));
}

}  // namespace
}  // namespace orvane::viewfinder
