/*
 * Checks the Web Mercator arithmetic that turns a map view into a box of degrees, and the padding
 * of such a box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/pins/core/map_viewport_bounds.h"

namespace orvane::map {
namespace {

TEST(MapViewportBounds, WorldPixelsToDegrees) {
  // The world is 256 * 2^zoom pixels wide, so at zoom 3 pixel 1024 of 2048 is the middle,
  // longitude 0.
  EXPECT_DOUBLE_EQ(worldPixelToLongitude(0, 0), -180);
  EXPECT_DOUBLE_EQ(worldPixelToLongitude(128, 0), 0);
  EXPECT_DOUBLE_EQ(worldPixelToLongitude(1024, 3), 0);
  EXPECT_DOUBLE_EQ(worldPixelToLongitude(256 * std::pow(2.0, 4.5), 4.5), 180);
  EXPECT_NEAR(worldPixelToLatitude(128, 0), 0, 1e-12);
  EXPECT_NEAR(worldPixelToLatitude(0, 0), 85.0511287798, 1e-9);
}

TEST(MapViewportBounds, WholeWorldIsClampedAndMarginGrowsAroundTheCentre) {
  const common::GeoBox world = visibleMapBounds({0, 0}, 256, 256, 0, 0);
  EXPECT_DOUBLE_EQ(world.west, -180);
  EXPECT_DOUBLE_EQ(world.east, 180);
  EXPECT_DOUBLE_EQ(world.north, 85);
  EXPECT_DOUBLE_EQ(world.south, -85);

  const common::GeoBox tight = visibleMapBounds({0, 10}, 200, 100, 10, 0);
  // The margin is a share of the whole size, half of it on each side: 0.5 makes the box 1.5 times
  // as wide.
  const common::GeoBox grown = visibleMapBounds({0, 10}, 200, 100, 10, 0.5);
  EXPECT_NEAR((tight.east - tight.west) * 1.5, grown.east - grown.west, 1e-9);
  EXPECT_NEAR((tight.west + tight.east) / 2, 10, 1e-9);
  EXPECT_NEAR((grown.west + grown.east) / 2, 10, 1e-9);
  EXPECT_NEAR(tight.north, -tight.south, 1e-9);
}

TEST(MapViewportBounds, PadsBy700MetresAndWrapsLongitudes) {
  const common::GeoBox padded = padBoundsBy700m({.south = 0, .west = 179.999, .north = 84.999, .east = 180});
  EXPECT_NEAR(padded.south, -700.0 / 111'320, 1e-12);
  EXPECT_DOUBLE_EQ(padded.north, 85);
  // 700 m is about 0.0063 degrees, so the east edge passes 180 and wraps to about -179.994. West
  // is then greater than east, which marks a box across the date line.
  EXPECT_LT(padded.east, -179);
  EXPECT_GT(padded.west, 179);
  EXPECT_EQ(paddedBounds({.south = 1, .west = 2, .north = 3, .east = 4}),
            padBoundsBy700m({.south = 1, .west = 2, .north = 3, .east = 4}));
}

}  // namespace
}  // namespace orvane::map
