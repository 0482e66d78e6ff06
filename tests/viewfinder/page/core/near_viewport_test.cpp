#include "viewfinder/page/core/near_viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(NearViewportTest, ATenthOfTheSizeAroundTheViewportEndsIncluded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x;
    double y;
    bool near;
  };
  // An 800 x 600 viewport: x within [-80, 880], y within [-60, 660]; the
  // far edge is 1.1 times the width as the double it makes.
  const double edge = 1.1 * 800;
  const std::vector<Case> cases = {
      {400, 300, true},  {880, 300, true},  {edge, 300, true}, {std::nextafter(edge, 1e9), 300, false},
      {-80, 300, true},  {-80.001, 300, false}, {400, 660, true}, {400, 660.001, false},
      {400, -60, true},  {400, -60.001, false}, {nan, 300, false}, {400, nan, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isNearViewport(c.x, c.y, 800, 600), c.near) << c.x << "," << c.y;
}

}  // namespace
}  // namespace orvane::viewfinder
