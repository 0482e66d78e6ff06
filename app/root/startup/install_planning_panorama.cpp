/*
 * Ties the "panorama_calculator" card to planning's builder for the panorama calculator page.
 */
#include "root/startup/install_planning_panorama.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/photo_calculators/panorama/ui/routes.h"

namespace orvane::root {

void installPlanningPanorama() {
  home::featureCardPageFactory("panorama_calculator") = &planning::buildPanoramaCalculatorToolPage;
}

}  // namespace orvane::root
