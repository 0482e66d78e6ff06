/*
 * Installs a builder under "moon_exposure" that makes a new Moon exposure page on each call.
 */
#include "root/startup/install_moon_exposure_page.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/eclipse_planner/ui/moon_exposure_page.h"

namespace orvane::root {

void installMoonExposurePage() {
  home::featureCardPageFactory("moon_exposure") = [] { return new planning::MoonExposurePage(); };
}

}  // namespace orvane::root
