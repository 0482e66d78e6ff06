// The planning area's cards and ephemeris tools after start-up: each has the
// page or view its feature gives, not the "unavailable" stand-in.

#include <gtest/gtest.h>

#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/tool_card_catalogue.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class PlanningToolCardsStartupTest : public orvane::testing::AppStartTest {};

// Every card the planning area registers for itself.
TEST_F(PlanningToolCardsStartupTest, ThePlanningAreaGivesEachOfItsCardsItsPage) {
  settle();
  for (const char* id :
       {"dof_calculator", "focal_length_calculator", "exposure_calculator", "light_meter_calculator",
        "focus_stack_calculator", "hyperlapse_calculator", "nd_calculator", "multi_day_ephemeris", "exif_tool",
        "panorama_calculator", "polar_alignment", "skyglow_dome", "eclipse", "moon_exposure", "comets",
        "deep_sky_catalog", "meteor_showers", "cloud_sea", "milky_way_seeker", "star_trail_calculator",
        "timelapse_calculator", "sequence_calculator", "portrait_light", "planets"}) {
    SCOPED_TRACE(id);
    ASSERT_NE(home::findToolCard(id), nullptr);
    EXPECT_TRUE(static_cast<bool>(home::featureCardPageFactory(id)));
  }
  // The feature tool cards off the front page's catalogue open the same pages.
  for (const char* id : {"constellations", "live_moon", "angle_height", "shadow_height", "photo_height",
                         "reference_height"}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(static_cast<bool>(home::featureCardPageFactory(id)));
  }
}

// The ephemeris page's tools whose views the planning area builds.
TEST_F(PlanningToolCardsStartupTest, ThePlanningAreaGivesEachOfItsEphemerisToolsItsView) {
  settle();
  for (const planning::EmbedKind tool : {planning::EmbedKind::alignmentResults, planning::EmbedKind::comets,
                                         planning::EmbedKind::eclipse, planning::EmbedKind::meteors,
                                         planning::EmbedKind::astroTargets}) {
    SCOPED_TRACE(static_cast<int>(tool));
    EXPECT_TRUE(static_cast<bool>(planning::ephemerisToolView(tool)));
  }
  const planning::EphemerisTabBodies& bodies = planning::ephemerisTabBodies();
  EXPECT_TRUE(bodies.astro && bodies.timelapse && bodies.alignment && bodies.skyObjects && bodies.weather);
}

// The tools that leave map flags or choices behind, from whichever area
// builds them, each clear them on closing.
TEST_F(PlanningToolCardsStartupTest, EachEphemerisToolThatLeavesStateBehindHasItsCleanUp) {
  settle();
  for (const planning::EmbedKind tool : {planning::EmbedKind::astroTargets, planning::EmbedKind::eclipse,
                                         planning::EmbedKind::meteors, planning::EmbedKind::stationPasses,
                                         planning::EmbedKind::stationTransits, planning::EmbedKind::rocketLaunches}) {
    SCOPED_TRACE(static_cast<int>(tool));
    EXPECT_TRUE(static_cast<bool>(planning::ephemerisToolView(tool)));
    EXPECT_TRUE(static_cast<bool>(planning::ephemerisToolCleanUp(tool)));
  }
}

}  // namespace
}  // namespace orvane::root
