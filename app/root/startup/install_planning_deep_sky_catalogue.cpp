/*
 * Adds the deep-sky catalogue tab to the Astro tab's list and embedded views and to the
 * "deep_sky_catalog" card. Both views are wrapped, so a request that isn't for the catalogue goes
 * on to the view installed earlier.
 */
#include "root/startup/install_planning_deep_sky_catalogue.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_tab.h"
#include "planning/ephemeris/astro/ports.h"

namespace orvane::root {

namespace {

using KindView = std::function<QWidget*(planning::AstroTargetKind kind, bool nightDeepSky, QWidget* parent)>;

// The catalogue tab for the deep-sky kind's catalogue view; every other view
// as before. The list form shows its title, the selected-target form not.
KindView withCatalogueTab(KindView before, bool showTitle) {
  return [before = std::move(before), showTitle](planning::AstroTargetKind kind, bool nightDeepSky,
                                                 QWidget* parent) -> QWidget* {
    // Deep sky with the night flag set is passed on, so a night view in the chain can answer
    // whichever of the two was installed first.
    if (kind == planning::AstroTargetKind::deepSky && !nightDeepSky) {
      return new planning::DeepSkyCatalogueTab(showTitle, parent);
    }
    return before ? before(kind, nightDeepSky, parent) : nullptr;
  };
}

}  // namespace

void installPlanningDeepSkyCatalogue() {
  // Reads the port before filling it; a fresh struct would drop the other kinds' views.
  planning::AstroTabFeatures features =
      planning::astroTabFeaturesPort.filled() ? planning::astroTabFeaturesPort.get() : planning::AstroTabFeatures{};
  features.listView = withCatalogueTab(std::move(features.listView), true);
  features.embeddedView = withCatalogueTab(std::move(features.embeddedView), false);
  planning::astroTabFeaturesPort.fill(std::move(features));
  home::featureCardPageFactory("deep_sky_catalog") = [] { return new planning::DeepSkyCatalogueTab(true); };
}

}  // namespace orvane::root
