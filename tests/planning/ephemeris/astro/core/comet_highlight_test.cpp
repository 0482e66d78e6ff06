#include "planning/ephemeris/astro/core/comet_highlight.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

const base::DateTime kNow = base::DateTime::utc(2026, 3, 1, 12, 0);

base::DateTime inDays(double days) {
  return base::DateTime::fromMicrosecondsSinceEpoch(
      kNow.microsecondsSinceEpoch() + static_cast<long long>(days * 86'400'000'000LL), true);
}

TEST(CometHighlight, AVisibleCometBeatsOneWhosePeakIsTomorrow) {
  const auto pick = pickCometHighlight({{"Later", std::nullopt, 8, inDays(1)}, {"Now", 9, std::nullopt, std::nullopt}},
                                       kNow);
  ASSERT_TRUE(pick);
  EXPECT_EQ(*pick, (CometHighlight{"Now", 9, std::nullopt, std::nullopt}));
}

TEST(CometHighlight, PeakDataOnlyWhenThePeakCounts) {
  struct Case {
    CometHighlightEntry comet;
    std::optional<CometHighlight> expected;
  };
  const Case cases[] = {
      // Visible now at 9, brighter peak (7) in 10 days: both magnitudes and the days.
      {{"A", 9, 7, inDays(10)}, CometHighlight{"A", 9, 7, 10}},
      // Peak today while visible: reported without peak data.
      {{"B", 9, 7, inDays(0.5)}, CometHighlight{"B", 9, std::nullopt, std::nullopt}},
      // A peak fainter than now does not count.
      {{"C", 9, 10, inDays(5)}, CometHighlight{"C", 9, std::nullopt, std::nullopt}},
      // Not visible now: a peak today counts (days 0), one of magnitude 12 does not.
      {{"D", std::nullopt, 11, inDays(0.2)}, CometHighlight{"D", std::nullopt, 11, 0}},
      {{"E", 13, 12, inDays(3)}, std::nullopt},
      // A past peak (days truncated toward zero: -0.5 is 0) still counts; -1.5 does not.
      {{"F", std::nullopt, 8, inDays(-0.5)}, CometHighlight{"F", std::nullopt, 8, 0}},
      {{"G", std::nullopt, 8, inDays(-1.5)}, std::nullopt},
      {{"H", std::nullopt, std::nullopt, inDays(2)}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pickCometHighlight({c.comet}, kNow), c.expected) << c.comet.name;
}

TEST(CometHighlight, TheNearestPeakWinsAndEqualWaitsKeepTheEarlierEntry) {
  const auto pick = pickCometHighlight(
      {{"Far", std::nullopt, 6, inDays(20)}, {"Near", std::nullopt, 9, inDays(4.2)}, {"Twin", std::nullopt, 5, inDays(4.7)}},
      kNow);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->name, "Near");
  EXPECT_FALSE(pickCometHighlight({}, kNow).has_value());
}

}  // namespace
}  // namespace orvane::planning
