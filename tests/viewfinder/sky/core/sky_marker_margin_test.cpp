/*
 * Checks two small helpers: whether a point lies within one canvas size of the canvas, and whether
 * two optional lists of numbers are equal.
 */
#include "viewfinder/sky/core/sky_marker_margin.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::viewfinder {
namespace {

TEST(SkyMarkerMargin, OneCanvasSizeBeyondEachEdgeOnBothSides) {
  const double w = 400, h = 300;
  struct Case {
    double x, y;
    bool near;
  };
  // For 400 by 300 the accepted range is x from −400 to 800 and y from −300 to 600, limits
  // included.
  const Case cases[] = {
      {-w, 0, true},   {-w - 0.1, 0, false}, {2 * w, 0, true},  {2.5 * w, 0, false},
      {0, -h, true},   {0, -h - 0.1, false}, {0, 2 * h, true},  {0, 2 * h + 0.1, false},
      {w / 2, h / 2, true},
  };
  for (const Case& c : cases) EXPECT_EQ(isNearCanvas(w, h, c.x, c.y), c.near) << c.x << ", " << c.y;
}

TEST(SkyMarkerMargin, NumberListsCompareWithNotANumberEqualToItself) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  using List = std::optional<std::vector<double>>;
  EXPECT_TRUE(sameNumberLists(std::nullopt, std::nullopt));
  EXPECT_FALSE(sameNumberLists(List{{}}, std::nullopt));
  EXPECT_FALSE(sameNumberLists(std::nullopt, List{{}}));
  EXPECT_TRUE(sameNumberLists(List{{}}, List{{}}));
  // Plain == makes NaN differ from itself, so unchanged lists holding one would look changed. The
  // zeros of both signs below rule out comparing bits.
  EXPECT_TRUE(sameNumberLists(List{{1, nan}}, List{{1, nan}}));
  EXPECT_FALSE(sameNumberLists(List{{1, nan}}, List{{1, 2}}));
  EXPECT_FALSE(sameNumberLists(List{{1}}, List{{1, 2}}));
  EXPECT_TRUE(sameNumberLists(List{{0.0}}, List{{-0.0}}));
}

}  // namespace
}  // namespace orvane::viewfinder
