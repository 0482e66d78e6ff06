/*
 * Adds the night deep-sky page to the Astro tab's list view by wrapping the view already there.
 * The embedded view is left alone.
 */
#include "root/startup/install_planning_night_deep_sky.h"

#include "planning/deep_sky/ui/night_deep_sky_page.h"
#include "planning/ephemeris/astro/ports.h"

namespace orvane::root {

void installPlanningNightDeepSky() {
  planning::AstroTabFeatures astro =
      planning::astroTabFeaturesPort.filled() ? planning::astroTabFeaturesPort.get() : planning::AstroTabFeatures{};
  // The other kinds keep whatever view was installed for them before.
  auto others = astro.listView;
  astro.listView = [others](planning::AstroTargetKind kind, bool nightDeepSky, QWidget* parent) -> QWidget* {
    // Needs both the kind and the night flag; deep sky without the flag goes on to the earlier
    // view.
    if (kind == planning::AstroTargetKind::deepSky && nightDeepSky) return new planning::NightDeepSkyPage(true, parent);
    return others ? others(kind, nightDeepSky, parent) : nullptr;
  };
  planning::astroTabFeaturesPort.fill(std::move(astro));
}

}  // namespace orvane::root
