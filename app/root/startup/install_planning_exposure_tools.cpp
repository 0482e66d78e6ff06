/*
 * Ties seven tool card keys to the functions that build their pages. Two pages are constructed
 * here in lambdas; the other five come from planning's own builders.
 */
#include "root/startup/install_planning_exposure_tools.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/exposure/ui/exposure_calculator_page.h"
#include "planning/exposure/ui/light_meter_page.h"
#include "planning/exposure/ui/routes.h"
#include "planning/photo_calculators/tools/ui/photo_metadata_card.h"

namespace orvane::root {

void installPlanningExposureTools() {
  home::featureCardPageFactory("exposure_calculator") = [] { return new planning::ExposureCalculatorPage(); };
  home::featureCardPageFactory("light_meter_calculator") = [] { return new planning::LightMeterPage(); };
  home::featureCardPageFactory("focus_stack_calculator") = &planning::buildFocusStackToolPage;
  home::featureCardPageFactory("hyperlapse_calculator") = &planning::buildHyperlapseToolPage;
  home::featureCardPageFactory("nd_calculator") = &planning::buildNdFilterToolPage;
  // The key and the builder are named differently: this card opens the multi-day sequence page.
  // The key must match the card's.
  home::featureCardPageFactory("multi_day_ephemeris") = &planning::buildMultiDaySequenceToolPage;
  home::featureCardPageFactory("exif_tool") = &planning::buildPhotoMetadataCard;
}

}  // namespace orvane::root
