#include "weather/camera_cloud/core/cloud_band_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::weather {
namespace {

// The metres of `degrees` on the 6,371 km sphere.
double metres(double degrees) { return degrees * std::numbers::pi / 180 * 6'371'000; }

constexpr Vector3 kSun{1, 0, 0};

std::shared_ptr<const CloudGrid> clearForecast() {
  auto grid = std::make_shared<CloudGrid>();
  grid->cells[cloudGridKey(0, 0)].values = {20.0, 0.0, 0.0};
  return grid;
}

TEST(CloudBandScene, TheOutlineIsInMetresEastAndNorthOfTheCamera) {
  const LightPathHull hull{{0.1, 0}, {0, 0.2}, {-0.1, -0.1}};
  const CloudBandScene scene(CloudBand::mid, {0, 0}, hull, clearForecast(), nullptr, 5'000, 1'500, kSun);
  EXPECT_EQ(scene.band(), CloudBand::mid);
  ASSERT_EQ(scene.outline().size(), 3u);
  EXPECT_NEAR(scene.outline()[0].x, 0, 1e-6);
  EXPECT_NEAR(scene.outline()[0].y, metres(0.1), 1e-6);
  EXPECT_NEAR(scene.outline()[1].x, metres(0.2), 1e-6);
  EXPECT_NEAR(scene.outline()[1].y, 0, 1e-6);
  EXPECT_LT(scene.outline()[2].x, 0);
  EXPECT_LT(scene.outline()[2].y, 0);
}

TEST(CloudBandScene, TheCoverGridReachesTwelveKilometresPastTheFartherOfRadiusAndOutline) {
  struct Case {
    LightPathHull hull;
    double radius;
    double south;  // the grid's first row
    int rows;
  };
  const Case cases[] = {
      {{}, 5'000, -0.5, 5},                     // 17 km: 0.15 degrees
      {{{0, 0.2}}, 5'000, -0.75, 7},            // the outline's 22.2 km + 12 km: 0.31 degrees
      {{{0, 0.2}}, 60'000, -1.0, 9},            // the radius: 72 km, 0.65 degrees
  };
  for (const Case& c : cases) {
    const CloudBandScene scene(CloudBand::low, {0, 0}, c.hull, clearForecast(), nullptr, c.radius, 1'500, kSun);
    EXPECT_DOUBLE_EQ(scene.coverGrid().south, c.south) << c.radius;
    EXPECT_EQ(scene.coverGrid().rows, c.rows) << c.radius;
    EXPECT_EQ(scene.coverGrid().columns, c.rows) << c.radius;  // at the equator as wide as high
  }
  // The camera's own cell sits amid no others: its node reads clear sky.
  const CloudBandScene scene(CloudBand::low, {0, 0}, {}, clearForecast(), nullptr, 5'000, 1'500, kSun);
  EXPECT_FLOAT_EQ(scene.coverGrid().values[2 * 5 + 2], 0);
}

TEST(CloudBandScene, AnUnknownOutlinePointLeavesTheCoverGridEmpty) {
  const LightPathHull hull{{std::nan(""), 0}};
  const CloudBandScene scene(CloudBand::low, {0, 0}, hull, clearForecast(), nullptr, 5'000, 1'500, kSun);
  EXPECT_EQ(scene.coverGrid().rows, 0);
  EXPECT_TRUE(scene.coverGrid().values.empty());
}

}  // namespace
}  // namespace orvane::weather
