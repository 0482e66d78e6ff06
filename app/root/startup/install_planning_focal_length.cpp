/*
 * Builds a new focal-length page each time the "focal_length_calculator" card's page is asked for.
 */
#include "root/startup/install_planning_focal_length.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/exposure/framing/ui/focal_length_page.h"

namespace orvane::root {

void installPlanningFocalLength() {
  home::featureCardPageFactory("focal_length_calculator") = [] { return new planning::FocalLengthPage; };
}

}  // namespace orvane::root
