/*
 * Checks how planPanoramaSamples covers the sphere with view directions for a given view size, and
 * how panoramaWidthFor derives a texture width from a view height and a scale.
 */
#include "viewfinder/panorama/core/panorama_sphere_sampling.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(PanoramaSphereSamplingTest, DirectionsGoRoundTheHorizonThenToThePoles) {
  // 1200 x 800 sees 270 degrees across: 2 views would do, 3 is the least.
  const std::vector<PanoramaSampleDirection> wide = planPanoramaSamples(1200, 800);
  const std::vector<PanoramaSampleDirection> expected = {{0, 0}, {120, 0}, {240, 0}, {0, 89.9}, {0, -89.9}};
  EXPECT_EQ(wide, expected);

  struct Case {
    double width;
    double height;
    std::size_t aroundHorizon;
  };
  // 401 x 800: just over 90 degrees, 360 / 72.2 = 4.99, so 5;
  // 399 x 800: 89.8 degrees, 360 / 71.8 = 5.01, so 6.
  for (const Case& c : std::vector<Case>{{401, 800, 5}, {399, 800, 6}, {800, 800, 3}}) {
    // The two added to the count are the views towards the poles. An 800 x 800 view sees 180
    // degrees across, and 360 / 144 = 2.5 gives 3.
    EXPECT_EQ(planPanoramaSamples(c.width, c.height).size(), c.aroundHorizon + 2) << c.width << "x" << c.height;
  }
}

TEST(PanoramaSphereSamplingTest, TextureWidthIsEvenAndCapped) {
  struct Case {
    double height;
    double scale;
    int width;
  };
  // The width is twice the height times the scale, in whole pixels: 500.2 gives 1000.4 and so
  // 1000, while 800 x 3 gives 4800 and stops at 4096.
  for (const Case& c : std::vector<Case>{{800, 1, 1600},
                                         {800, 2.56, 4096},
                                         {800, 3, 4096},
                                         {500.2, 1, 1000},
                                         {500.5, 1, 1000},  // 1001 made even
                                         {100, 1.01, 202}}) {
    EXPECT_EQ(panoramaWidthFor(c.height, c.scale), c.width) << c.height << " x" << c.scale;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
