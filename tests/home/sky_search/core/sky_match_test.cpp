/*
 * Checks the order compareSkyMatches gives two matches, where a negative result puts the first one
 * ahead.
 */
#include "home/sky_search/core/sky_match.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

// Kind outweighs rank: an exact match of rank 5 still precedes an alias of rank 0.
TEST(CompareSkyMatches, KindThenRankThenBrightnessForRelatedOnly) {
  struct Case {
    SkyMatch a, b;
    int sign;
  } cases[] = {
      {{SkyMatchKind::exact, 5, 9}, {SkyMatchKind::alias, 0, -1}, -1},
      {{SkyMatchKind::exact, 1, 5}, {SkyMatchKind::exact, 3, -1}, -1},   // planet before star
      {{SkyMatchKind::exact, 2, 5}, {SkyMatchKind::exact, 2, -1}, 0},    // magnitude ignored
      {{SkyMatchKind::related, 2, 5}, {SkyMatchKind::related, 2, -1}, 1},  // brighter first
      {{SkyMatchKind::related, 2, 1}, {SkyMatchKind::related, 2, 1}, 0},
      {{SkyMatchKind::related, 2, 3}, {SkyMatchKind::related, 2}, -1},  // unknown is infinitely faint
  };
  for (const auto& c : cases) {
    const int result = compareSkyMatches(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the comparison may return any negative or positive
    // number.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

}  // namespace
}  // namespace orvane::home
