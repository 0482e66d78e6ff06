// The Planets tool card opens the night's planets list as its page.

#include <gtest/gtest.h>

#include "exposure_tool_page_fixture.h"
#include "planning/planets/ui/planet_row_view.h"
#include "planning/planets/ui/planets_tonight_panel.h"

namespace orvane::planning {
namespace {

class PlanetsToolCardTest : public testing::ExposureToolPageTest {};

TEST_F(PlanetsToolCardTest, ThePlanetsCardOpensTheListOfTheNightsPlanets) {
  auto* panel = openToolCard<PlanetsTonightPanel>("planets");
  ASSERT_NE(panel, nullptr);
  settle();
  EXPECT_EQ(panel->rows().size(), 7u);
  EXPECT_FALSE(panel->showsSelected());
}

}  // namespace
}  // namespace orvane::planning
