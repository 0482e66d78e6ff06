/*
 * Checks how a dotted feature id leads to a planning tab: its first two parts have to match whole
 * words, further parts are ignored, and the remaining ids give no tab.
 */
#include "home/menu/core/planning_tabs.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(PlanningTabs, AFeatureOpensTheTabOfItsFirstTwoParts) {
  const struct {
    const char* featureId;
    std::optional<int> tab;
  } cases[] = {
      {"planning.astro", 0},
      {"planning.timelapse.shoot.multiday", 1},
      {"planning.alignment.find", 2},
      {"planning.aerospace", 3},
      {"planning.weather.clouds", 4},
      {"planning", std::nullopt},
      {"planning.", std::nullopt},
      {"planning.astronomy", std::nullopt},  // a longer word is not the tab
      {"planning.tide", std::nullopt},
      {"ephemeris.astro", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(planningTabIndexFor(c.featureId), c.tab) << c.featureId;
}

TEST(PlanningTabs, TabsStandAtTheirIndex) {
  // Reordering the tabs without renumbering them fails here, as does an identifier that the lookup
  // sends to another tab.
  for (std::size_t i = 0; i < kPlanningTabs.size(); ++i) {
    EXPECT_EQ(kPlanningTabs[i].index, static_cast<int>(i));
    EXPECT_EQ(planningTabIndexFor(kPlanningTabs[i].identifier), static_cast<int>(i));
  }
}

}  // namespace
}  // namespace orvane::home
