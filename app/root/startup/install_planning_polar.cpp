/*
 * Ties the "polar_alignment" card to planning's builder for the polar alignment page.
 */
#include "root/startup/install_planning_polar.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/photo_calculators/polar/ui/routes.h"

namespace orvane::root {

void installPlanningPolar() {
  home::featureCardPageFactory("polar_alignment") = &planning::buildPolarAlignmentToolPage;
}

}  // namespace orvane::root
