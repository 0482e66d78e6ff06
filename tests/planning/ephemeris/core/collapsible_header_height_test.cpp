/*
 * Checks the height of a header that folds as its progress grows, and the minimum its title line
 * counts for.
 */
#include "planning/ephemeris/core/collapsible_header_height.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(CollapsibleHeaderHeightTest, FullUpToOneHalfAtOneAndAHalfFoldedFromTwo) {
  const CollapsibleHeaderLines lines{.title = 40, .small = 12, .large = 20};
  const double full = 40 + 2 * 12 + 20 + 24 + 4;  // (t + 2s + l + 24) + 4
  // Here full is 112, so at 1.5 the part above the fixed 4 is halved: 108 / 2 + 4 = 58. From 2 on
  // only the 4 is left.
  const struct {
    double progress;
    double height;
  } cases[] = {{0, full}, {0.5, full}, {1, full}, {1.5, (full - 4) / 2 + 4}, {2, 4}, {3, 4}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(collapsibleHeaderHeight(lines, c.progress), c.height) << c.progress;
}

TEST(CollapsibleHeaderHeightTest, TheTitleLineCountsAtLeast38) {
  EXPECT_DOUBLE_EQ(collapsibleHeaderHeight({.title = 17, .small = 12, .large = 20}, 0), 38 + 24 + 20 + 24 + 4);
  EXPECT_DOUBLE_EQ(collapsibleHeaderHeight({.title = 38.5, .small = 12, .large = 20}, 0), 38.5 + 24 + 20 + 24 + 4);
}

}  // namespace
}  // namespace orvane::planning
