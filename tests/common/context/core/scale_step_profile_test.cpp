#include "common/context/core/scale_step_profile.h"

#include <gtest/gtest.h>

namespace orvane::common::inline context {
namespace {

const ScaleStepProfile kToolsPage{.stops = {0, 2, 3, 4}, .defaultStep = 2};
const ScaleStepProfile kSkySearchResults{.stops = {3, 4},
                                         .continuousRange = ScaleStepRange{},
                                         .defaultStep = 1.8,
                                         .forceDefault = true,
                                         .preferenceKey = "PREF_SKY_SEARCH_RESULTS_REST"};

TEST(ScaleStepProfile, SnapsToTheClosestStopOrOnInTheDirectionOfAFling) {
  struct Case {
    double step;
    double velocity;
    double settled;
  };
  for (const Case& c : {Case{1.0, 0, 0}, Case{1.1, 0, 2}, Case{2.5, 700, 3}, Case{2.5, -700, 2}, Case{4.2, 700, 4},
                        Case{-0.5, -700, 0}, Case{2.4, 600, 2}}) {
    EXPECT_EQ(nearestStop(kToolsPage, c.step, c.velocity), c.settled) << c.step << " at " << c.velocity;
  }
}

TEST(ScaleStepProfile, AContinuousRangeHoldsEveryStepFromZeroToTwo) {
  for (const double step : {0.0, 0.7, 1.8, 2.0}) EXPECT_EQ(nearestStop(kSkySearchResults, step, 900), step);
  EXPECT_EQ(nearestStop(kSkySearchResults, 2.6), 3);
  EXPECT_TRUE(isOnValueStop(kSkySearchResults, 1.3));
  EXPECT_FALSE(isOnValueStop(kToolsPage, 1.3));
  EXPECT_EQ(profileStops(kSkySearchResults), (std::vector<double>{0, 2, 3, 4}));
}

TEST(ScaleStepProfile, StopsAreSortedWithoutNearDuplicates) {
  EXPECT_EQ(profileStops({.stops = {2, 0, 2.0000005}}), (std::vector<double>{0, 2}));
}

TEST(ScaleStepProfile, NeighbouringStops) {
  EXPECT_EQ(stopBelow(kToolsPage, 2), 0);
  EXPECT_EQ(stopBelow(kToolsPage, 0), std::nullopt);
  EXPECT_EQ(lastStop(kToolsPage), 4);
  EXPECT_EQ(adjacentStop(kToolsPage, -1, 3), 2);
  EXPECT_EQ(adjacentStop(kToolsPage, -1, 0), 0) << "none below: the smallest";
  EXPECT_EQ(adjacentStop(kToolsPage, 1, 0), 2);
  EXPECT_EQ(adjacentStop(kToolsPage, 1, 4), 4) << "none above: the largest";
}

TEST(ScaleStepProfile, APageOpensAtLeastAsFarAsItsDefault) {
  const ScaleStepProfile tide{.stops = {0, 1, 2, 3, 4}, .defaultStep = 1};
  struct Case {
    const char* name;
    const ScaleStepProfile& profile;
    std::optional<double> stored;
    double current;
    double opening;
  };
  for (const Case& c : {
           Case{"stored step closer than the default", kSkySearchResults, 0.5, 4, 0.5},
           Case{"stored step further than the default", kSkySearchResults, 3, 4, 1.8},
           Case{"forced default, panel open further", kSkySearchResults, std::nullopt, 0, 1.8},
           Case{"forced default, panel collapsed", kSkySearchResults, std::nullopt, 4, 1.8},
           Case{"panel open further than the default stays", tide, std::nullopt, 0, 0},
           Case{"collapsed panel opens to the default", tide, std::nullopt, 4, 1},
           Case{"a current step between stops snaps", kToolsPage, std::nullopt, 1.2, 2},
           Case{"a stored step between stops snaps", kToolsPage, 0.9, 4, 0},
       }) {
    EXPECT_EQ(openingStep(c.profile, c.stored, c.current), c.opening) << c.name;
  }
}

}  // namespace
}  // namespace orvane::common::context
