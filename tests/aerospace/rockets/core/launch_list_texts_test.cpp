/*
 * Checks text helpers for a list of launches: word normalisation, the vehicle and location
 * filters, the shortened list to show and the tallies per location.
 */
#include "aerospace/rockets/core/launch_list_texts.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(LaunchListTexts, VehicleMentionAndFilters) {
  EXPECT_TRUE(mentionsVehicle("Nova 2-B | Demo", "NOVA 2 B"));
  // A vehicle name that is only a dash must match no title.
  EXPECT_FALSE(mentionsVehicle("Nova 2-B | Demo", "—"));
  EXPECT_FALSE(mentionsVehicle("Electron | Test", "Falcon 9"));
  EXPECT_EQ(normalizeLaunchWords("  Long-March  5B/YZ-2 "), "long march 5b yz 2");
  RocketLaunch at;
  at.padLocationName = "X";
  EXPECT_TRUE(matchesLocationFilter(std::nullopt, at));
  EXPECT_TRUE(matchesLocationFilter("X", at));
  EXPECT_FALSE(matchesLocationFilter("Y", at));
  EXPECT_FALSE(matchesLocationFilter("X", RocketLaunch{}));
}

TEST(LaunchListTexts, ShownLaunchesKeepOrderUnderTheFilter) {
  std::vector<RocketLaunch> launches(12);
  for (int i = 0; i < 12; ++i) {
    launches[static_cast<std::size_t>(i)].id = std::to_string(i);
    launches[static_cast<std::size_t>(i)].padLocationName = i % 3 == 0 ? "A" : "B";
  }
  // Launch 11 was a "B" (11 % 3 is 2). Clearing it leaves A at 0, 3, 6 and 9, seven B, and one
  // launch that no location counts.
  launches[11].padLocationName.reset();
  // Without a filter, 12 launches are cut to 10.
  EXPECT_EQ(shownLaunches(launches, std::nullopt).size(), 10u);
  const auto onlyA = shownLaunches(launches, "A");
  ASSERT_EQ(onlyA.size(), 4u);
  EXPECT_EQ(onlyA[1].id, "3");
  EXPECT_EQ(launchLocationsOf(launches), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(launchCountsByLocation(launches), (std::map<std::string, int>{{"A", 4}, {"B", 7}}));
}

}  // namespace
}  // namespace orvane::aerospace
