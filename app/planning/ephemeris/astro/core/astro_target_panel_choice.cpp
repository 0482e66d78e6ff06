/*
 * Reduces the per-kind flags to one panel view, or to a yes or no for the map, from the argument
 * alone. A kind with a chosen item that is not shown is passed over, so a later kind can win.
 */
#include "planning/ephemeris/astro/core/astro_target_panel_choice.h"

namespace orvane::planning {

AstroTargetPanelView chooseAstroTargetPanelView(const AstroTargetFlags& flags) {
  if (flags.planetsShown && flags.planetChosen) return AstroTargetPanelView::planet;
  if (flags.starsShown && flags.starChosen) return AstroTargetPanelView::star;
  if (flags.constellationsShown && flags.constellationChosen) return AstroTargetPanelView::constellation;
  if (flags.deepSkyShown && flags.deepSkyChosen) {
    // A missing mode compares unequal to "night" and so gives the catalogue.
    return flags.deepSkyListMode == "night" ? AstroTargetPanelView::nightDeepSky
                                            : AstroTargetPanelView::deepSkyCatalogue;
  }
  if (flags.asteroidsShown && flags.asteroidChosen) return AstroTargetPanelView::asteroid;
  return AstroTargetPanelView::list;
}

bool anyAstroTargetOnMap(const AstroTargetFlags& flags) {
  if (flags.planetsShown || flags.deepSkyShown || flags.asteroidsShown || flags.starsShown) return true;
  return flags.constellationsShown;
}

}  // namespace orvane::planning
