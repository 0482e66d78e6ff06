/*
 * Checks that the map's flag for a shown rocket launch follows the shared selection, true while a
 * launch is selected and false when none is.
 */
#include "aerospace/rockets/rocket_launch_state.h"

#include <gtest/gtest.h>

#include "map/state/rocket_launch_view.h"

namespace orvane::aerospace {
namespace {

TEST(RocketLaunchStateTest, TheMapsShownFlagFollowsTheSelection) {
  // The selection is shared with other tests, so it is emptied both here and at the end.
  selectedRocketLaunch().setValue(std::nullopt);
  EXPECT_FALSE(map::rocketLaunchShown().value());
  RocketLaunch launch;
  launch.id = "a";
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launch, {}});
  EXPECT_TRUE(map::rocketLaunchShown().value());
  // Another launch keeps it shown; none takes it off.
  launch.id = "b";
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launch, {}});
  EXPECT_TRUE(map::rocketLaunchShown().value());
  selectedRocketLaunch().setValue(std::nullopt);
  EXPECT_FALSE(map::rocketLaunchShown().value());
}

}  // namespace
}  // namespace orvane::aerospace
