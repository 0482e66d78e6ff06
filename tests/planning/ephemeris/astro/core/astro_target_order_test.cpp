/*
 * Checks how saved section ids reorder the default astro target sections, and which panel view and
 * map state follow from the shown and chosen flags. The ordering function answers with indices
 * into the defaults, so a helper turns them back into ids before they are compared. The other
 * tests pass flag structs straight in and leave unnamed flags at their defaults.
 */
#include "planning/ephemeris/astro/core/astro_target_order.h"

#include <gtest/gtest.h>

#include "planning/ephemeris/astro/core/astro_target_panel_choice.h"

namespace orvane::planning {
namespace {

std::vector<std::string> ordered(const std::vector<std::string>& saved) {
  const std::vector<std::string>& defaults = defaultAstroTargetSectionIds();
  std::vector<std::string> ids;
  for (std::size_t i : orderAstroTargetSections(defaults, saved)) ids.push_back(defaults[i]);
  return ids;
}

TEST(AstroTargetOrder, SavedIdsFirstAndNewSectionsAfterTheirPredecessor) {
  struct Case {
    std::vector<std::string> saved;
    std::vector<std::string> expected;
  };
  // Unknown ids are dropped and repeats collapse, so "comets" and the second "stars" leave no
  // trace. With deep_sky_catalog and stars saved, planets has no predecessor and goes to the
  // front, asteroid_catalog follows deep_sky_catalog, and constellations and night_deep_sky follow
  // stars.
  const Case cases[] = {
      {{}, {"planets", "stars", "constellations", "night_deep_sky", "deep_sky_catalog", "asteroid_catalog"}},
      {{"asteroid_catalog", "planets"},
       {"asteroid_catalog", "planets", "stars", "constellations", "night_deep_sky", "deep_sky_catalog"}},
      {{"stars", "comets", "stars"},
       {"planets", "stars", "constellations", "night_deep_sky", "deep_sky_catalog", "asteroid_catalog"}},
      {{"deep_sky_catalog", "stars"},
       {"planets", "deep_sky_catalog", "asteroid_catalog", "stars", "constellations", "night_deep_sky"}},
      {{"asteroid_catalog", "deep_sky_catalog", "night_deep_sky", "constellations", "stars", "planets"},
       {"asteroid_catalog", "deep_sky_catalog", "night_deep_sky", "constellations", "stars", "planets"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ordered(c.saved), c.expected);
}

TEST(AstroTargetPanelChoice, FirstKindShownAndChosenWins) {
  struct Case {
    AstroTargetFlags flags;
    AstroTargetPanelView view;
  };
  // A kind needs both its shown and its chosen flag: stars shown without a chosen star give way to
  // the constellation, and a chosen but hidden planet gives way to the asteroid. Planet comes
  // before star when both qualify.
  const Case cases[] = {
      {{}, AstroTargetPanelView::list},
      {{.starsShown = true, .constellationsShown = true, .constellationChosen = true},
       AstroTargetPanelView::constellation},
      {{.deepSkyShown = true, .deepSkyChosen = true}, AstroTargetPanelView::deepSkyCatalogue},
      {{.deepSkyShown = true, .deepSkyChosen = true, .deepSkyListMode = "night"}, AstroTargetPanelView::nightDeepSky},
      {{.planetsShown = true, .planetChosen = true, .starsShown = true, .starChosen = true},
       AstroTargetPanelView::planet},
      {{.planetChosen = true, .asteroidsShown = true, .asteroidChosen = true}, AstroTargetPanelView::asteroid},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseAstroTargetPanelView(c.flags), c.view);
}

TEST(AstroTargetPanelChoice, AnyShownKindPutsATargetOnTheMap) {
  EXPECT_FALSE(anyAstroTargetOnMap({}));
  EXPECT_TRUE(anyAstroTargetOnMap({.constellationsShown = true}));
  EXPECT_TRUE(anyAstroTargetOnMap({.asteroidsShown = true}));
  // A choice within a hidden kind puts nothing on the map.
  EXPECT_FALSE(anyAstroTargetOnMap({.planetChosen = true, .starChosen = true}));
}

}  // namespace
}  // namespace orvane::planning
