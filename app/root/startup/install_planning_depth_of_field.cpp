/*
 * Builds a new depth-of-field calculator body each time the "dof_calculator" card's page is asked
 * for.
 */
#include "root/startup/install_planning_depth_of_field.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/exposure/ui/depth_of_field_calculator_body.h"

namespace orvane::root {

void installPlanningDepthOfField() {
  home::featureCardPageFactory("dof_calculator") = [] { return new planning::DepthOfFieldCalculatorBody; };
}

}  // namespace orvane::root
