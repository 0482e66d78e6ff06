/*
 * Builds a new Milky Way seeker panel each time the "milky_way_seeker" card's page is asked for.
 */
#include "root/startup/install_planning_milky_way_seeker.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/milky_way/ui/milky_way_seeker_panel.h"

namespace orvane::root {

void installPlanningMilkyWaySeeker() {
  home::featureCardPageFactory("milky_way_seeker") = [] { return new planning::MilkyWaySeekerPanel; };
}

}  // namespace orvane::root
