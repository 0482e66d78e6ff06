#include "root/startup/install_planning_exposure_tools.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/exposure/ui/routes.h"

namespace orvane::root {

void installPlanningExposureTools() {
  home::featureCardPageFactory("focus_stack_calculator") = &planning::buildFocusStackToolPage;
  home::featureCardPageFactory("hyperlapse_calculator") = &planning::buildHyperlapseToolPage;
  home::featureCardPageFactory("nd_calculator") = &planning::buildNdFilterToolPage;
  home::featureCardPageFactory("multi_day_ephemeris") = &planning::buildMultiDaySequenceToolPage;
}

}  // namespace orvane::root
