// The planning area's cards and ephemeris tools after start-up: each has the
// page or view its feature gives, not the "unavailable" stand-in.

#include <gtest/gtest.h>

#include <QLabel>

#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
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

// The shoot planners' cards as the tool list opens them: each page holds its
// tool's own view, pictured for a look.
class PlanningToolPagesPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
  }
};

TEST_F(PlanningToolPagesPathTest, EachShootPlannerCardOpensItsToolPage) {
  settle();
  const struct {
    const char* id;
    const char* picture;
    bool loops;  // its diagrams move for as long as it is shown
  } cards[] = {{"timelapse_calculator", "tool_page_timelapse", false},
               {"sequence_calculator", "tool_page_sequence", false},
               {"planets", "tool_page_planets", false},
               {"portrait_light", "tool_page_portrait_light", true},
               {"star_trail_calculator", "tool_page_star_trails", false}};
  for (const auto& card : cards) {
    SCOPED_TRACE(card.id);
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", card.id}}));
    if (card.loops) {
      // Two seconds of frames bring the page in; its loop goes on.
      for (int frame = 0; frame < 120; ++frame) {
        clock.advance(platform::ui::ManualAnimationClock::kFrameStep);
        platform::drainMicrotasks();
        QCoreApplication::processEvents();
      }
    } else {
      settle();
    }
    auto* page = dynamic_cast<home::ToolCardPage*>(currentPage());
    ASSERT_NE(page, nullptr);
    for (const QLabel* label : page->findChildren<QLabel*>()) {
      EXPECT_FALSE(label->text().startsWith(QStringLiteral("This tool isn’t part of this version"))) << "a stand-in";
    }
    snapshot(card.picture);
    root->navigator().pop();
    settle();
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
