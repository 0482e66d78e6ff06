/*
 * Checks that sweepArcs returns just the arcs of a result whose count is above zero, with the
 * rising arc ahead of the setting one.
 */
#include <gtest/gtest.h>

#include "home/sky_ranges/core/sky_range.h"

namespace orvane::home {
namespace {

SkyRange arc(SkyRangeBranch branch, int count) {
  SkyRange range;
  range.body = SkyRangeBody::sun;
  range.branch = branch;
  range.count = count;
  return range;
}

TEST(SweepArcsTest, OnlyExistingArcsRisingFirst) {
  struct Case {
    int risingCount;
    int settingCount;
    std::vector<SkyRangeBranch> expected;
  };
  const std::vector<Case> cases = {
      {3, 5, {SkyRangeBranch::rising, SkyRangeBranch::setting}},
      {0, 5, {SkyRangeBranch::setting}},
      {3, 0, {SkyRangeBranch::rising}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SkyRangeResult sweep;
    sweep.rising = arc(SkyRangeBranch::rising, c.risingCount);
    sweep.setting = arc(SkyRangeBranch::setting, c.settingCount);
    std::vector<SkyRangeBranch> branches;
    // Comparing the list of branches tests presence and order together: counts 0 and 5 must give
    // setting alone, and 0 and 0 an empty list.
    for (const SkyRange& a : sweepArcs(sweep)) branches.push_back(a.branch);
    EXPECT_EQ(branches, c.expected) << c.risingCount << "/" << c.settingCount;
  }
}

}  // namespace
}  // namespace orvane::home
