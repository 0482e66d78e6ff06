/*
 * Checks which page a released drag settles on, and where pages are placed while the pager stands
 * between two of them.
 */
#include "planning/ephemeris/core/pager_settle.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::planning {
namespace {

struct SettleCase {
  const char* what;
  int current;
  double drag;
  double velocity;
  int expected;
};

TEST(PagerSettlePage, FollowsTravelAndFlingWithinThePages) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // Negative drag and velocity lead to the next page, and with five pages the result stays within
  // 0 to 4. A fast fling outranks the travel: a drag of -0.6 alone would turn to 3, but with a
  // velocity of 2.0 against it the pager stays on 2.
  const SettleCase cases[] = {
      {"a short slow drag snaps back", 2, -0.3, -0.2, 2},
      {"over half a page turns to the next", 2, -0.6, -0.1, 3},
      {"over half a page back turns to the previous", 2, 0.6, 0.1, 1},
      {"exactly half a page stays", 2, -0.5, 0.0, 2},
      {"a fast fling turns after a short travel", 2, -0.1, -2.0, 3},
      {"a fast fling back", 2, 0.1, 2.0, 1},
      {"a flick against the travel stays", 2, -0.6, 2.0, 2},
      {"a fling turns one page only", 1, -0.9, -30.0, 2},
      {"not before the first page", 0, 0.9, 3.0, 0},
      {"not past the last page", 4, -0.9, -3.0, 4},
      {"an unreadable travel stays", 3, nan, 0.0, 3},
      {"an out-of-range current page is held inside", 9, -0.1, 0.0, 4},
  };
  for (const SettleCase& c : cases) {
    EXPECT_EQ(pagerSettlePage(c.current, 5, c.drag, c.velocity), c.expected) << c.what;
  }
  EXPECT_EQ(pagerSettlePage(0, 0, -0.9, 0), 0) << "no pages";
}

TEST(PagerPageOffset, PlacesNeighboursBesideTheShownPosition) {
  EXPECT_DOUBLE_EQ(pagerPageOffset(2, 2.0, 400), 0);
  // The offset is the distance in pages times the width: (3 - 2.25) × 400 = 300.
  EXPECT_DOUBLE_EQ(pagerPageOffset(3, 2.25, 400), 300) << "the next page comes in from the right";
  EXPECT_DOUBLE_EQ(pagerPageOffset(2, 2.25, 400), -100);
}

}  // namespace
}  // namespace orvane::planning
