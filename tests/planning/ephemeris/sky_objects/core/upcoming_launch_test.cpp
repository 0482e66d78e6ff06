/*
 * Checks that the next launch is the first entry in list order whose time is strictly later than
 * now and whose location fits the filter, if one is set.
 */
#include "planning/ephemeris/sky_objects/core/upcoming_launch.h"

#include <gtest/gtest.h>

namespace orvane::planning::ephemeris {
namespace {

TEST(UpcomingLaunchTest, FirstLaterLaunchInListOrderFromTheFilteredLocation) {
  const std::vector<UpcomingLaunch> launches{{"Past", "LC-39A", "Florida", 900},
                                             {"Now", "LC-39A", "Florida", 1000},
                                             {"Starship", "Pad 1", "Texas", 5000},
                                             {"Falcon 9", "SLC-40", "Florida", 3000}};
  EXPECT_EQ(pickNextLaunch(launches, 1000, std::nullopt)->name, "Starship") << "list order, not time order";
  // Past at 900 and Now at 1000 are not later than 1000, so the first Florida match is the launch
  // at 3000.
  EXPECT_EQ(pickNextLaunch(launches, 1000, "Florida")->name, "Falcon 9");
  EXPECT_EQ(pickNextLaunch(launches, 1000, "Kourou"), std::nullopt);
  EXPECT_EQ(pickNextLaunch({}, 0, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace orvane::planning::ephemeris
