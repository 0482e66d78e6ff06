#include "root/startup/install_measure_height_pages.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/measure/ui/angle_height_page.h"
#include "planning/measure/ui/shadow_height_page.h"

namespace orvane::root {

void installMeasureHeightPages() {
  home::featureCardPageFactory("angle_height") = planning::buildAngleHeightPage;
  home::featureCardPageFactory("shadow_height") = planning::buildShadowHeightPage;
}

}  // namespace orvane::root
